#ifndef KINSPAN_OUTPUT_REPORT_LINES_H_
#define KINSPAN_OUTPUT_REPORT_LINES_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/report_events.h"

namespace kinspan {

// "Index of Names" at column 35.
inline constexpr std::string_view kIndexHeadingLine =
    "                                  Index of Names";

// Blanks in front so that the text stands in the middle of 80 columns;
// texts of one character or none stay as they are.
std::string CentredLine(std::string_view text);

// The report title, centred only when it also fits in the 80 columns; the
// surname span moves with the name.
MarkedText TitleLine(const TitleEvent& title);
// The RIN right-aligned in the event's width (six columns for the PAF
// files), ".  " and the text; for a spouse, eight blanks, "m. ", the RIN,
// ".  " and the text. The second form fills *line in place.
MarkedText RelativeLineOf(const RelativeEvent& relative);
void FormatRelativeLine(const RelativeEvent& relative, MarkedText* line);

// The RIN field width for a report whose highest RIN is `highestRin`: 6,
// or more when its digits need more.
int RinFieldWidth(std::int32_t highestRin);

// How an index entry's other codes are shown: in the code page 437 forms
// the whole line is cut to the width of an index record, as every entry
// is; the UTF-8 text and the PDF show it whole.
enum class IndexWidth { Cut, Whole };
inline constexpr std::size_t kIndexLineWidth = 79;

// The text lines an event gives on the screen and in the report file, in
// order, without line ends: a heading is an empty line, the centred title
// and an empty line; a summary an empty line and its text. Events that
// write no line give none.
std::vector<MarkedText> ReportLines(const ReportEvent& event, IndexWidth width = IndexWidth::Cut);
// The same lines, formatted into the front of *buffer, whose elements are
// kept (and their strings' storage with them) for the next event.
std::span<const MarkedText> FormatReportLines(const ReportEvent& event,
                                              std::vector<MarkedText>* buffer,
                                              IndexWidth width = IndexWidth::Cut);
// How many lines ReportLines gives for the event, without making them.
std::size_t LineCount(const ReportEvent& event);

// What the newer formats add to those lines.

// The section's title with its side, when it has one: "First Cousins Once
// Removed (1 generation older)".
std::string SidedTitle(const SectionHeadingEvent& heading);
// The key to a report's codes: an empty line, "Relationship codes"
// centred, an empty line, then "2c2r - second cousin twice removed" for
// each code. None for no codes.
std::vector<MarkedText> CodeKeyLines(std::span<const CodeWords> key);
inline constexpr std::string_view kCodeKeyHeading = "Relationship codes";
// "Report abandoned after 3722 of its lines".
std::string AbandonedNotice(std::int64_t lines);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_REPORT_LINES_H_
