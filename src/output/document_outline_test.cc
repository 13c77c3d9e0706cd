#include "output/document_outline.h"

#include <gtest/gtest.h>

#include "output/pdf_sink.h"
#include "output/test_events.h"

namespace kinspan {
namespace {

// A batch of two reports and a notice between them.
std::vector<ReportEvent> Batch() {
  std::vector<ReportEvent> events = LargeFamilyEvents();
  events.push_back(BatchNoticeEvent{"Line 2 of B.RIN skipped"});
  const std::vector<ReportEvent> holt = HoltEvents();
  events.insert(events.end(), holt.begin(), holt.end());
  return events;
}

TEST(DocumentOutlineTest, CountsTheReportsAndTheSheetsAPdfHas) {
  const std::vector<ReportEvent> events = Batch();
  const PageGeometry page;
  const DocumentOutline outline = OutlineOf(events, &page);
  EXPECT_EQ(outline.reports, 2);
  ASSERT_TRUE(outline.first.has_value());
  EXPECT_EQ(*outline.first, std::get<TitleEvent>(events.front()));
  EXPECT_EQ(outline.sheets, static_cast<int>(LayOutPdf(events, page).sheets.size()));
  EXPECT_GT(outline.sheets, 3);

  const DocumentOutline none = OutlineOf({}, &page);
  EXPECT_EQ(none.reports, 0);
  EXPECT_FALSE(none.first.has_value());
  EXPECT_EQ(none.sheets, 0);
}

// For HTML only the titles count: a live report is stopped at its title.
TEST(DocumentOutlineTest, WithoutPagesAReportStopsAtItsTitle) {
  OutlineSink sink(nullptr);
  const std::vector<ReportEvent> events = HoltEvents();
  EXPECT_FALSE(sink.Emit(events.front()).ok());
  EXPECT_TRUE(sink.Emit(ReportEndEvent{}).ok());
  const DocumentOutline outline = sink.Finish();
  EXPECT_EQ(outline.reports, 1);
  EXPECT_EQ(outline.sheets, 0);
}

// When the reports may have spouse lines, an HTML outline reads each
// report on to its first one, whose style the page's head then holds;
// once one is found, it stops each report at its title again.
TEST(DocumentOutlineTest, AnHtmlOutlineLooksForASpouseLineWhenThereMayBeOne) {
  std::vector<ReportEvent> withSpouse = HoltEvents();
  withSpouse.insert(withSpouse.begin() + 3, RelativeEvent{9, Named("Una", "MOSS"), true});
  struct Case {
    const char* what;
    std::vector<ReportEvent> events;
    bool spouseLines;     // what the sink is told
    std::size_t failsAt;  // the first event refused; past the end for none
    bool found;
  } cases[] = {
      {"spouse lines not asked for", withSpouse, false, 0, false},
      {"the report's spouse line", withSpouse, true, 3, true},
      {"a report without one is read whole", HoltEvents(), true, HoltEvents().size(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OutlineSink sink(nullptr, c.spouseLines);
    std::size_t refused = c.events.size();
    for (std::size_t i = 0; i < c.events.size() && refused == c.events.size(); ++i) {
      if (!sink.Emit(c.events[i]).ok()) refused = i;
    }
    EXPECT_EQ(refused, c.failsAt);
    EXPECT_EQ(sink.Emit(c.events.front()).ok(), c.spouseLines && !c.found)
        << "the next report's title";
    const DocumentOutline outline = sink.Finish();
    EXPECT_EQ(outline.spouseLines, c.found);
  }
}

}  // namespace
}  // namespace kinspan
