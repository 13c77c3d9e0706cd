#ifndef KINSPAN_OUTPUT_HTML_SINK_H_
#define KINSPAN_OUTPUT_HTML_SINK_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "output/report_events.h"

namespace kinspan {

// The anchor of a relative's line: "rin-122"; in a batch, prefixed by the
// report's number in it (from 1): "r2-rin-122".
std::string HtmlAnchor(int report, std::int32_t rin, bool batch);

// UTF-8 with &, <, >, " and ' as character references.
std::string HtmlEscape(std::string_view utf8);

// One self-contained page (UTF-8, no external files) for the events of a
// report or a batch: each report's title, its sections as headings with
// their lines, every relative's line with its anchor, the index as a list
// whose entries link to the lines (the starting individual's to the
// title), and the batch's notices between the reports. Names and places
// are escaped, surnames upper-cased with their accented letters. The style
// sheet fits a phone and has a print form.
std::string HtmlDocument(std::span<const ReportEvent> events, bool batch);

// HtmlDocument in pieces, for a page written as its reports come: the
// head, each event's part of the body, the tail.

// The page's title: the first report's title line, with " and 3 more"
// for a batch of four reports; "Relatives" when there are none.
std::string HtmlTitle(int reports, const TitleEvent* first);
// Everything before the first report, `title` already escaped; the
// spouse lines' style rules only in a page that has spouse lines.
std::string HtmlHead(std::string_view title, bool spouseLines);
inline constexpr std::string_view kHtmlTail = "</main>\n</body>\n</html>\n";

class HtmlWriter;

// The body, event by event: a report is written whole at its end, since
// the contents that lead it count its sections; a batch notice at once.
// Take hands out what is written so far.
class HtmlBody {
 public:
  explicit HtmlBody(bool batch);
  ~HtmlBody();

  void Add(const ReportEvent& event);
  // Closes what is still open.
  void Finish();
  std::string Take();

 private:
  std::unique_ptr<HtmlWriter> writer_;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_HTML_SINK_H_
