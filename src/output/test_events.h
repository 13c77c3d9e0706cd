#ifndef KINSPAN_OUTPUT_TEST_EVENTS_H_
#define KINSPAN_OUTPUT_TEST_EVENTS_H_

// Event streams of small reports, shared by the tests of the formats.

#include <string>
#include <vector>

#include "output/report_events.h"
#include "tests/support/holt_family.h"

namespace kinspan {

// "Given SURNAME" with the span on the surname (given in capitals a to z).
inline MarkedText Named(const std::string& given, const std::string& surname) {
  return MarkedText{given + " " + surname, given.size() + 1, surname.size()};
}
// "SURNAME, Given - code" with the span on the surname.
inline MarkedText Indexed(const std::string& surname, const std::string& given,
                          const std::string& code) {
  return MarkedText{surname + ", " + given + code, 0, surname.size()};
}

inline std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Sam HOLT's report: two ancestor generations, a third heading with no
// lines, and the index; HoltLines (tests/support) are its lines.
inline std::vector<ReportEvent> HoltEvents() {
  return {
      TitleEvent{1, Named("Sam", "HOLT"), "03-07-1991"},
      SectionHeadingEvent{"Parents"},
      RelativeEvent{2, Named("Abel", "HOLT")},
      RelativeEvent{3, Named("Cora", "HOLT")},
      SectionSummaryEvent{"There are 2 Parents"},
      SectionHeadingEvent{"GrandParents"},
      RelativeEvent{4, Named("Gil", "HOLT")},
      RelativeEvent{5, Named("Ida", "MOSS")},
      RelativeEvent{6, Named("Ben", "HOLT")},
      RelativeEvent{7, Named("Eva", "RUSH")},
      SectionSummaryEvent{"There are 4 GrandParents"},
      SectionHeadingEvent{"Great GrandParents"},
      SectionsEndEvent{},
      IndexHeadingEvent{},
      IndexEntryEvent{2, Indexed("HOLT", "Abel", " - f")},
      IndexEntryEvent{6, Indexed("HOLT", "Ben", " - gf")},
      IndexEntryEvent{3, Indexed("HOLT", "Cora", " - m")},
      IndexEntryEvent{4, Indexed("HOLT", "Gil", " - gf")},
      IndexEntryEvent{1, Indexed("HOLT", "Sam", " - i")},
      IndexEntryEvent{5, Indexed("MOSS", "Ida", " - gm")},
      IndexEntryEvent{7, Indexed("RUSH", "Eva", " - gm")},
      ReportEndEvent{},
  };
}

// Max DOE and his 65 children (RINs 4 to 68), with the index of all 66:
// long enough to turn pages in the report and in the index.
inline std::string ChildName(char letter, int n) {
  return std::string(1, letter) + (n < 10 ? "0" : "") + std::to_string(n);
}
inline std::vector<ReportEvent> LargeFamilyEvents() {
  std::vector<ReportEvent> events = {TitleEvent{1, Named("Max", "DOE"), "03-07-1991"},
                                     SectionHeadingEvent{"Children"}};
  for (int n = 40; n >= 1; --n)
    events.push_back(RelativeEvent{3 + n, Named(ChildName('K', n), "DOE")});
  for (int n = 25; n >= 1; --n)
    events.push_back(RelativeEvent{43 + n, Named(ChildName('L', n), "DOE")});
  events.push_back(SectionSummaryEvent{"There are 65 Children"});
  events.push_back(SectionsEndEvent{});
  events.push_back(IndexHeadingEvent{});
  for (int n = 1; n <= 40; ++n)
    events.push_back(IndexEntryEvent{3 + n, Indexed("DOE", ChildName('K', n), " - c")});
  for (int n = 1; n <= 25; ++n)
    events.push_back(IndexEntryEvent{43 + n, Indexed("DOE", ChildName('L', n), " - c")});
  events.push_back(IndexEntryEvent{1, Indexed("DOE", "Max", " - i")});
  events.push_back(ReportEndEvent{});
  return events;
}

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_TEST_EVENTS_H_
