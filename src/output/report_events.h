#ifndef KINSPAN_OUTPUT_REPORT_EVENTS_H_
#define KINSPAN_OUTPUT_REPORT_EVENTS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace kinspan {

// Text in code page 437 with the place of the surname in it. The surname is
// in capitals by the a-to-z rule; the formats that also upper-case accented
// letters use the span (see SurnameCapitals).
struct MarkedText {
  std::string text;
  std::size_t surnameBegin = 0;
  std::size_t surnameLength = 0;
  bool operator==(const MarkedText&) const = default;
};

// A relationship code without its " - ", as the index shows it ("2c2r",
// "sp of 1c", "i"), and the relationship in words ("second cousin twice
// removed").
struct CodeWords {
  std::string code;
  std::string words;
  bool operator==(const CodeWords&) const = default;
};

// The events of one report, in the order the walk writes them. Every
// destination is built from these alone: the screen, the raw printer, the
// code page 437 file, UTF-8 text, HTML and PDF.

// The first event of a report: "Relatives of " + name + "  " + date.
struct TitleEvent {
  std::int32_t rin = 0;  // the starting individual
  MarkedText name;       // the name line
  std::string date;      // mm-dd-yyyy
  bool operator==(const TitleEvent&) const = default;
};

// Before a section's first line (or, for ancestors, its first pair of
// parents even when both were listed before). `title` as the vocabulary
// gives it, not centred: "Children", " Aunts and Uncles". `side`: for a
// section of removed cousins, which side of the starting individual's
// generation it is on ("1 generation older", "2 generations younger"),
// which the title alone does not say; empty for every other section.
struct SectionHeadingEvent {
  std::string title;
  std::string side{};
  bool operator==(const SectionHeadingEvent&) const = default;
};

// A listed relative: `text` is the name line with the years of life,
// "Ann SMITH (1850-)"; the RIN goes in front of it. With `spouse` set, a
// spouse of the relative (or of the starting individual) listed before:
// the line is indented and marked "m. ". `words`: the relationship to
// the starting individual in words ("granddaughter", "spouse of first
// cousin"), for the formats that show it beside the line.
struct RelativeEvent {
  std::int32_t rin = 0;
  MarkedText text;
  bool spouse = false;
  std::string words{};
  // The columns the RIN is right-aligned in: 6, or as many as the
  // report's highest RIN needs, the same for every line of one report.
  int rinWidth = 6;
  bool operator==(const RelativeEvent&) const = default;
};

// After a section with at least one line: "There are 3 Children".
struct SectionSummaryEvent {
  std::string text;
  bool operator==(const SectionSummaryEvent&) const = default;
};

// Every section is written; the index follows. Only a report that was
// neither abandoned nor failed gets here.
struct SectionsEndEvent {
  bool operator==(const SectionsEndEvent&) const = default;
};

// Before the first index entry.
struct IndexHeadingEvent {
  bool operator==(const IndexHeadingEvent&) const = default;
};

// One line of the index, "SMITH, Ann - d", in sorted order; the surname
// leads. `rin` is whose line it is, 0 when not known. `spouse`: the entry
// of a spouse who is no relative (" - sp of 1c"), whose line is a spouse
// line.
// `also`: the person's other relationship codes, " (also 2c5r, 4c5r)",
// which follow the line (see ReportLines) but were not sorted with it.
// `codes`: the line's own code and then each of `also`, with their words;
// empty when not known.
struct IndexEntryEvent {
  std::int32_t rin = 0;
  MarkedText line;
  bool spouse = false;
  std::string also{};
  std::vector<CodeWords> codes{};
  bool operator==(const IndexEntryEvent&) const = default;
};

// A batch line that gives no report ("Line 3 of RINS.TXT skipped: ...").
// It stands between reports, never inside one.
struct BatchNoticeEvent {
  std::string text;
  bool operator==(const BatchNoticeEvent&) const = default;
};

// The last event of every report that had a title: written whole,
// abandoned by a key or ended by a failure. `lines`: how many lines the
// report had written (see ReportLines), which an abandoned report's
// notice gives. `key`: every code the report used, with its words, in the
// order first used.
struct ReportEndEvent {
  bool abandoned = false;
  std::int64_t lines = 0;
  std::vector<CodeWords> key{};
  bool operator==(const ReportEndEvent&) const = default;
};

using ReportEvent =
    std::variant<TitleEvent, SectionHeadingEvent, RelativeEvent, SectionSummaryEvent,
                 SectionsEndEvent, IndexHeadingEvent, IndexEntryEvent, BatchNoticeEvent,
                 ReportEndEvent>;

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_REPORT_EVENTS_H_
