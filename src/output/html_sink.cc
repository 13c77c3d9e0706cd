#include "output/html_sink.h"

#include <vector>

#include "host/cp437.h"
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

std::string Shown(const MarkedText& text) { return HtmlEscape(Cp437ToUtf8(SurnameCapitals(text))); }
std::string Shown(std::string_view cp437) { return HtmlEscape(Cp437ToUtf8(cp437)); }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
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

void HtmlBody::Write(const TitleEvent& e) {
  CloseReport();
  ++report_;
  out_ += batch_ ? "<article class=\"report\" id=\"r" + std::to_string(report_) + "\">\n"
                 : std::string("<article class=\"report\">\n");
  reportOpen_ = true;
  const std::string lead = "Relatives of ";
  MarkedText heading{lead + e.name.text, e.name.surnameBegin + lead.size(), e.name.surnameLength};
  out_ += "<header><h1 id=\"" + HtmlAnchor(report_, e.rin, batch_) + "\">" + Shown(heading) +
          "</h1>\n<p class=\"date\">" + Shown(e.date) + "</p></header>\n";
}

void HtmlBody::Write(const SectionHeadingEvent& e) {
  OpenSection("section", TrimBlanks(e.title));
}

void HtmlBody::Write(const RelativeEvent& e) {
  OpenList();
  out_ += "<li id=\"" + HtmlAnchor(report_, e.rin, batch_) + "\"><span class=\"rin\">" +
          std::to_string(e.rin) + ".</span> " + Shown(e.text) + "</li>\n";
}

void HtmlBody::Write(const SectionSummaryEvent& e) {
  CloseList();
  out_ += "<p class=\"summary\">" + Shown(e.text) + "</p>\n";
}

void HtmlBody::Write(const SectionsEndEvent&) { CloseSection(); }

void HtmlBody::Write(const IndexHeadingEvent&) {
  OpenSection("section class=\"index\"", TrimBlanks(kIndexHeadingLine));
}

void HtmlBody::Write(const IndexEntryEvent& e) {
  OpenList();
  out_ += "<li>";
  if (e.rin > 0) {
    out_ += "<a href=\"#" + HtmlAnchor(report_, e.rin, batch_) + "\">" + Shown(e.line) + "</a>";
  } else {
    out_ += Shown(e.line);
  }
  out_ += "</li>\n";
}

void HtmlBody::Write(const BatchNoticeEvent& e) {
  CloseReport();
  out_ += "<p class=\"notice\">" + Shown(e.text) + "</p>\n";
}

void HtmlBody::Write(const ReportEndEvent&) { CloseReport(); }

void HtmlBody::Add(const ReportEvent& event) {
  std::visit([this](const auto& e) { Write(e); }, event);
}

void HtmlBody::Finish() { CloseReport(); }

std::string HtmlBody::Take() {
  std::string taken = std::move(out_);
  out_.clear();
  return taken;
}

void HtmlBody::OpenSection(std::string_view tag, std::string_view title) {
  CloseSection();
  out_ += "<";
  out_ += tag;
  out_ += ">\n<h2>" + Shown(title) + "</h2>\n";
  sectionOpen_ = true;
}

void HtmlBody::OpenList() {
  if (listOpen_) return;
  out_ += "<ul>\n";
  listOpen_ = true;
}

void HtmlBody::CloseList() {
  if (listOpen_) out_ += "</ul>\n";
  listOpen_ = false;
}

void HtmlBody::CloseSection() {
  CloseList();
  if (sectionOpen_) out_ += "</section>\n";
  sectionOpen_ = false;
}

void HtmlBody::CloseReport() {
  CloseSection();
  if (reportOpen_) out_ += "</article>\n";
  reportOpen_ = false;
}

std::string HtmlTitle(int reports, const TitleEvent* first) {
  if (reports == 0 || first == nullptr) return "Relatives";
  std::string title = Shown(std::string(TrimBlanks(SurnameCapitals(TitleLine(*first)))));
  if (reports > 1) title += " and " + std::to_string(reports - 1) + " more";
  return title;
}

std::string HtmlHead(std::string_view title) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n<title>";
  html += title;
  html += "</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<main>\n";
  return html;
}

std::string HtmlDocument(std::span<const ReportEvent> events, bool batch) {
  HtmlBody body(batch);
  int reports = 0;
  const TitleEvent* first = nullptr;
  for (const ReportEvent& event : events) {
    if (const auto* title = std::get_if<TitleEvent>(&event)) {
      if (reports++ == 0) first = title;
    }
    body.Add(event);
  }
  body.Finish();
  std::string html = HtmlHead(HtmlTitle(reports, first));
  html += body.Take();
  html += kHtmlTail;
  return html;
}

}  // namespace kinspan
