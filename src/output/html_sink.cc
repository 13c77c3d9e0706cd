#include "output/html_sink.h"

#include <algorithm>
#include <set>
#include <vector>

#include "text/cp437.h"
#include "output/capitals.h"
#include "output/report_lines.h"

namespace kinspan {

namespace {

constexpr std::string_view kStyle = R"(
:root { color-scheme: light; }
body { font-family: system-ui, -apple-system, "Segoe UI", Roboto, sans-serif;
       font-size: 1rem; line-height: 1.5; color: #1a1a1a; background: #fff;
       max-width: 44rem; margin: 0 auto; padding: 1rem; }
h1 { font-size: 1.45rem; line-height: 1.25; margin: 1.5rem 0 0.25rem; }
h2 { font-size: 1.15rem; margin: 1.5rem 0 0.5rem; padding-bottom: 0.2rem;
     border-bottom: 1px solid #ccc; }
.date { color: #555; margin: 0 0 1rem; }
ul { list-style: none; padding: 0; margin: 0; }
li { padding: 0.15rem 0 0.15rem 4.5em; text-indent: -4.5em; overflow-wrap: anywhere; }
.rin { display: inline-block; width: 4em; margin-right: 0.25em; text-align: right;
       text-indent: 0; color: #555; font-variant-numeric: tabular-nums; }
.summary { color: #555; font-style: italic; margin: 0.5rem 0 0; }
.notice { border-left: 4px solid #c60; padding-left: 0.75rem; }
.index li { padding-left: 1.5em; text-indent: -1.5em; }
a { color: #0645ad; }
:target { background: #fff3b0; }
@media (min-width: 48rem) { .index ul { columns: 2; column-gap: 2rem; } }
@media print {
  @page { margin: 15mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  a { color: inherit; text-decoration: none; }
  :target { background: none; }
  h1, h2 { break-after: avoid; }
  li { break-inside: avoid; }
  .index { break-before: page; }
  .report + .report, .notice + .report { break-before: page; }
}
)";

// The spouse lines' rules, in a page that has them.
constexpr std::string_view kSpouseStyle =
    "li.spouse { padding-left: 7em; text-indent: -2.5em; color: #333; }\n"
    ".spouse .rin { width: auto; }\n";

// The anchor of a spouse's first spouse line.
std::string SpouseAnchor(int report, std::int32_t rin, bool batch) {
  return (batch ? "r" + std::to_string(report) + "-" : std::string()) + "sp-" +
         std::to_string(rin);
}

std::string Shown(const MarkedText& text) { return HtmlEscape(Cp437ToUtf8(SurnameCapitals(text))); }
std::string Shown(std::string_view cp437) { return HtmlEscape(Cp437ToUtf8(cp437)); }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Writes the body, closing each element before the next one needs it gone.
class HtmlWriter {
 public:
  explicit HtmlWriter(bool batch) : batch_(batch) {}

  void operator()(const TitleEvent& e) {
    CloseReport();
    ++report_;
    spouseAnchors_.clear();
    out_ += batch_ ? "<article class=\"report\" id=\"r" + std::to_string(report_) + "\">\n"
                   : std::string("<article class=\"report\">\n");
    reportOpen_ = true;
    const std::string lead = "Relatives of ";
    MarkedText heading{lead + e.name.text, e.name.surnameBegin + lead.size(), e.name.surnameLength};
    out_ += "<header><h1 id=\"" + HtmlAnchor(report_, e.rin, batch_) + "\">" + Shown(heading) +
            "</h1>\n<p class=\"date\">" + Shown(e.date) + "</p></header>\n";
  }
  void operator()(const SectionHeadingEvent& e) { OpenSection("section", TrimBlanks(e.title)); }
  void operator()(const RelativeEvent& e) {
    OpenList();
    if (e.spouse) {
      // The first line of a spouse is where the spouse's index entry leads.
      out_ += "<li class=\"spouse\"";
      if (spouseAnchors_.insert(e.rin).second) {
        out_ += " id=\"" + SpouseAnchor(report_, e.rin, batch_) + "\"";
      }
      out_ += "><span class=\"rin\">m. " + std::to_string(e.rin) + ".</span> " + Shown(e.text) +
              "</li>\n";
      return;
    }
    out_ += "<li id=\"" + HtmlAnchor(report_, e.rin, batch_) + "\"><span class=\"rin\">" +
            std::to_string(e.rin) + ".</span> " + Shown(e.text) + "</li>\n";
  }
  void operator()(const SectionSummaryEvent& e) {
    CloseList();
    out_ += "<p class=\"summary\">" + Shown(e.text) + "</p>\n";
  }
  void operator()(const SectionsEndEvent&) { CloseSection(); }
  void operator()(const IndexHeadingEvent&) {
    OpenSection("section class=\"index\"", TrimBlanks(kIndexHeadingLine));
  }
  void operator()(const IndexEntryEvent& e) {
    OpenList();
    out_ += "<li>";
    if (e.rin > 0) {
      const std::string anchor =
          e.spouse ? SpouseAnchor(report_, e.rin, batch_) : HtmlAnchor(report_, e.rin, batch_);
      out_ += "<a href=\"#" + anchor + "\">" + Shown(e.line) + "</a>";
    } else {
      out_ += Shown(e.line);
    }
    out_ += Shown(e.also);
    out_ += "</li>\n";
  }
  void operator()(const BatchNoticeEvent& e) {
    CloseReport();
    out_ += "<p class=\"notice\">" + Shown(e.text) + "</p>\n";
  }
  void operator()(const ReportEndEvent&) { CloseReport(); }

  std::string Finish() {
    CloseReport();
    return std::move(out_);
  }

 private:
  void OpenSection(std::string_view tag, std::string_view title) {
    CloseSection();
    out_ += "<";
    out_ += tag;
    out_ += ">\n<h2>" + Shown(title) + "</h2>\n";
    sectionOpen_ = true;
  }
  void OpenList() {
    if (listOpen_) return;
    out_ += "<ul>\n";
    listOpen_ = true;
  }
  void CloseList() {
    if (listOpen_) out_ += "</ul>\n";
    listOpen_ = false;
  }
  void CloseSection() {
    CloseList();
    if (sectionOpen_) out_ += "</section>\n";
    sectionOpen_ = false;
  }
  void CloseReport() {
    CloseSection();
    if (reportOpen_) out_ += "</article>\n";
    reportOpen_ = false;
  }

  bool batch_;
  int report_ = 0;
  std::set<std::int32_t> spouseAnchors_;  // of the report being written
  bool reportOpen_ = false;
  bool sectionOpen_ = false;
  bool listOpen_ = false;
  std::string out_;
};

std::string DocumentTitle(std::span<const ReportEvent> events) {
  std::string first;
  int reports = 0;
  for (const ReportEvent& event : events) {
    if (const auto* title = std::get_if<TitleEvent>(&event)) {
      if (reports++ == 0) {
        first = Shown(std::string(TrimBlanks(SurnameCapitals(TitleLine(*title)))));
      }
    }
  }
  if (reports == 0) return "Relatives";
  if (reports > 1) first += " and " + std::to_string(reports - 1) + " more";
  return first;
}

}  // namespace

std::string HtmlAnchor(int report, std::int32_t rin, bool batch) {
  std::string anchor = batch ? "r" + std::to_string(report) + "-" : "";
  return anchor + "rin-" + std::to_string(rin);
}

std::string HtmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    const char* reference = c == '&'    ? "&amp;"
                            : c == '<'  ? "&lt;"
                            : c == '>'  ? "&gt;"
                            : c == '"'  ? "&quot;"
                            : c == '\'' ? "&#39;"
                                        : nullptr;
    if (reference != nullptr) {
      out += reference;
    } else {
      out += c;
    }
  }
  return out;
}

std::string HtmlDocument(std::span<const ReportEvent> events, bool batch) {
  HtmlWriter writer(batch);
  for (const ReportEvent& event : events) std::visit(writer, event);
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n<title>";
  html += DocumentTitle(events);
  html += "</title>\n<style>";
  html += kStyle;
  const bool spouses = std::any_of(events.begin(), events.end(), [](const ReportEvent& event) {
    const auto* relative = std::get_if<RelativeEvent>(&event);
    return relative != nullptr && relative->spouse;
  });
  if (spouses) html += kSpouseStyle;
  html += "</style>\n</head>\n<body>\n<main>\n";
  html += writer.Finish();
  html += "</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace kinspan
