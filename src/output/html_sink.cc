/*
 * Turns report events into one HTML page. HtmlDocument feeds each event through HtmlBody to
 * HtmlWriter, whose overloads collect a report's sections in one buffer and, once the report
 * closes, move its header, contents and sections into the output together. The head is made after
 * the events have been read, because its title needs the number of reports and its style rules
 * depend on whether spouse lines occur. Event text is CP437 and passes through Shown, which
 * converts and then escapes it, while the words of codes are only escaped. Lines and index entries
 * take their anchors from the same two helpers, which keeps links and targets in step.
 */
#include "output/html_sink.h"

#include <algorithm>
#include <set>
#include <vector>

#include "text/cp437.h"
#include "output/capitals.h"
#include "output/report_lines.h"

namespace kinspan {

namespace {

// The class names here have to match those HtmlWriter writes. List lines hang: the padding of
// 4.5em is undone by an indent of -4.5em on the first line, and the number box (4em and a margin
// of 0.25em) fits in that space, so wrapped text stays right of the number. In print, a report
// that follows another report or a notice starts a new page.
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
.abandoned { border: 2px solid #b00; color: #900; font-weight: bold; padding: 0.4rem 0.75rem; }
.contents { margin: 0 0 1rem; font-size: 0.95rem; }
.contents li { padding-left: 1.5em; text-indent: -1.5em; }
.key .code { display: inline-block; min-width: 4.5em; text-indent: 0; font-weight: bold; }
abbr[title] { text-decoration: underline dotted; cursor: help; }
.index li { padding-left: 1.5em; text-indent: -1.5em; }
a { color: #0645ad; }
:target { background: #fff3b0; }
@media (min-width: 48rem) { .index ul, .contents ul { columns: 2; column-gap: 2rem; } }
.contents li { break-inside: avoid; }
@media print {
  @page { margin: 15mm; }
  body { max-width: none; padding: 0; font-size: 10pt; }
  a { color: inherit; text-decoration: none; }
  :target { background: none; }
  h1, h2 { break-after: avoid; }
  li { break-inside: avoid; }
  .index { break-before: page; }
  abbr[title] { text-decoration: none; }
  .report + .report, .notice + .report { break-before: page; }
}
)";

// The spouse lines' rules, in a page that has them.
constexpr std::string_view kSpouseStyle =
    "li.spouse { padding-left: 7em; text-indent: -2.5em; color: #333; }\n"
    ".spouse .rin { width: auto; }\n";

// The anchor of a spouse's first spouse line.
std::string SpouseAnchor(int report, std::int32_t rin, bool batch) {
  // The "sp-" keeps this apart from the "rin-" of HtmlAnchor, since one person can have both a
  // spouse line and a relative's line in a report. RIN 9 gives "sp-9", or "r2-sp-9" in the second
  // report of a batch.
  return (batch ? "r" + std::to_string(report) + "-" : std::string()) + "sp-" +
         std::to_string(rin);
}

// The order matters: the surname is marked by its place in the CP437 bytes, so the capitals come
// before the conversion, which can lengthen the text. Escaping comes last, on the finished UTF-8.
std::string Shown(const MarkedText& text) { return HtmlEscape(Cp437ToUtf8(SurnameCapitals(text))); }
std::string Shown(std::string_view cp437) { return HtmlEscape(Cp437ToUtf8(cp437)); }

// The result is a view into the caller's text and must not outlive it. A text of blanks alone
// gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// A code of an index entry with its words as a tooltip.
std::string CodeWithWords(const CodeWords& code) {
  // Without words there is no abbr element, so no empty tooltip.
  if (code.words.empty()) return Shown(code.code);
  return "<abbr title=\"" + HtmlEscape(code.words) + "\">" + Shown(code.code) + "</abbr>";
}

// " (also 2c5r, 4c5r)" with each code's words, when the codes are those
// the text shows.
std::string AlsoShown(const IndexEntryEvent& e) {
  // The first code is the entry's own, so with fewer than two there is nothing to put tooltips on.
  if (e.codes.size() < 2) return Shown(e.also);
  // The plain text is rebuilt beside the HTML only to be compared: codes 1c1r and 2c give " (also
  // 2c)", which has to equal e.also before the version with tooltips is used.
  std::string text = " (also ";
  std::string html = " (also ";
  for (std::size_t i = 1; i < e.codes.size(); ++i) {
    text += (i > 1 ? ", " : "") + e.codes[i].code;
    html += (i > 1 ? ", " : "") + CodeWithWords(e.codes[i]);
  }
  // On any difference the event's own text wins, shown without tooltips.
  if (text + ")" != e.also) return Shown(e.also);
  return html + ")";
}

// The leading blank is part of the result, so callers can append it directly after the tag name or
// another attribute.
std::string TitleAttribute(const std::string& words) {
  return words.empty() ? "" : " title=\"" + HtmlEscape(words) + "\"";
}

bool HasSpouseLine(std::span<const ReportEvent> events) {
  return std::any_of(events.begin(), events.end(), [](const ReportEvent& event) {
    const auto* relative = std::get_if<RelativeEvent>(&event);
    return relative != nullptr && relative->spouse;
  });
}

}  // namespace

// Writes the body. A report is kept until its end, since its contents,
// which lead it, count its sections; each element is closed before the
// next one needs it gone.
class HtmlWriter {
 public:
  explicit HtmlWriter(bool batch) : batch_(batch) {}

  void operator()(const TitleEvent& e) {
    // Writes out a report whose end event never came, before its buffers are cleared below.
    CloseReport();
    ++report_;
    // Anchors are unique within a report, so each report starts with none used.
    spouseAnchors_.clear();
    contents_.clear();
    body_.clear();
    reportOpen_ = true;
    const std::string lead = "Relatives of ";
    // The surname's mark moves by the 13 characters of the lead: in "Sam HOLT" it begins at 4, in
    // the heading at 17.
    MarkedText heading{lead + e.name.text, e.name.surnameBegin + lead.size(), e.name.surnameLength};
    // The heading carries the starting individual's anchor, which is where that person's index
    // entry links.
    header_ = "<header><h1 id=\"" + HtmlAnchor(report_, e.rin, batch_) + "\">" + Shown(heading) +
              "</h1>\n<p class=\"date\">" + Shown(e.date) + "</p></header>\n";
  }
  void operator()(const SectionHeadingEvent& e) {
    // The title is trimmed before SidedTitle joins the side to it, since a heading may come with
    // leading blanks.
    OpenSection("section", SidedTitle(SectionHeadingEvent{std::string(TrimBlanks(e.title)), e.side}));
  }
  void operator()(const RelativeEvent& e) {
    // A relative may come before the first heading; the list then stands outside a section.
    OpenList();
    if (e.spouse) {
      // The first line of a spouse is where the spouse's index entry leads.
      body_ += "<li class=\"spouse\"";
      // insert reports true only for a RIN not seen yet in this report, so later lines of the same
      // spouse get no id and ids are not repeated.
      if (spouseAnchors_.insert(e.rin).second) {
        body_ += " id=\"" + SpouseAnchor(report_, e.rin, batch_) + "\"";
      }
      body_ += TitleAttribute(e.words) + "><span class=\"rin\">m. " + std::to_string(e.rin) +
               ".</span> " + Shown(e.text) + "</li>\n";
      // Returns before the count below: the contents count relatives, not their spouses.
      return;
    }
    // There is no contents entry to count in while no section has been opened.
    if (!contents_.empty()) ++contents_.back().count;
    body_ += "<li id=\"" + HtmlAnchor(report_, e.rin, batch_) + "\"" + TitleAttribute(e.words) +
             "><span class=\"rin\">" + std::to_string(e.rin) + ".</span> " + Shown(e.text) +
             "</li>\n";
  }
  void operator()(const SectionSummaryEvent& e) {
    // A paragraph may not stand directly in a ul, so the list ends first; a relative after the
    // summary would open a new one.
    CloseList();
    body_ += "<p class=\"summary\">" + Shown(e.text) + "</p>\n";
  }
  void operator()(const SectionsEndEvent&) { CloseSection(); }
  // The name "index" serves both as the anchor and as the class that the style sheet sets in
  // columns and starts on a new page in print.
  void operator()(const IndexHeadingEvent&) { OpenSection("section", TrimBlanks(kIndexHeadingLine), "index"); }
  void operator()(const IndexEntryEvent& e) {
    OpenList();
    if (!contents_.empty()) ++contents_.back().count;
    // The entry's own code ends its line, unless the line was cut.
    MarkedText name = e.line;
    std::string code;
    // Only the code is cut off, the " - " stays: "HOLT, Abel - 1c1r" becomes "HOLT, Abel - " and
    // the code follows with its tooltip. A line that ends otherwise is shown as it is, and `code`
    // stays empty.
    if (!e.codes.empty() && name.text.ends_with(" - " + e.codes.front().code)) {
      name.text.resize(name.text.size() - e.codes.front().code.size());
      code = CodeWithWords(e.codes.front());
    }
    const std::string line = Shown(name) + code;
    body_ += "<li>";
    // A RIN of 0 or less means there is no line to link to, so the entry is plain text.
    if (e.rin > 0) {
      // A spouse entry has to lead to the "sp-" anchor, as that person may have no relative's
      // line.
      const std::string anchor =
          e.spouse ? SpouseAnchor(report_, e.rin, batch_) : HtmlAnchor(report_, e.rin, batch_);
      body_ += "<a href=\"#" + anchor + "\">" + line + "</a>";
    } else {
      body_ += line;
    }
    body_ += AlsoShown(e);
    body_ += "</li>\n";
  }
  void operator()(const BatchNoticeEvent& e) {
    // The open report goes out first, so the notice lands after it and not inside it.
    CloseReport();
    out_ += "<p class=\"notice\">" + Shown(e.text) + "</p>\n";
  }
  void operator()(const ReportEndEvent& e) {
    // An abandoned report can end in the middle of a section, so whatever is open is closed before
    // the key.
    CloseSection();
    if (!e.key.empty()) {
      OpenSection("section", kCodeKeyHeading, "key");
      // This list is written by hand, outside OpenList, so listOpen_ stays false and CloseSection
      // does not close it a second time.
      body_ += "<ul>\n";
      for (const CodeWords& code : e.key) {
        body_ += "<li><span class=\"code\">" + Shown(code.code) + "</span> - " +
                 HtmlEscape(code.words) + "</li>\n";
        ++contents_.back().count;
      }
      body_ += "</ul>\n";
      CloseSection();
    }
    // Must be set before CloseReport, which writes the notice and then clears it.
    if (e.abandoned) abandoned_ = AbandonedNotice(e.lines);
    CloseReport();
  }

  // Does nothing after a report that has had its end event, since CloseReport returns when no
  // report is open.
  void Finish() { CloseReport(); }
  std::string Take() {
    // A moved-from string has no certain content, so it is cleared; the next Take then returns
    // only what was added since. A report still open is not in the result.
    std::string taken = std::move(out_);
    out_.clear();
    return taken;
  }

 private:
  // A section as the contents list it: its anchor, title and count of
  // lines (relatives, index entries or codes).
  struct Entry {
    std::string anchor;
    std::string title;
    int count = 0;
  };

  std::string Anchor(std::string_view name) const {
    return (batch_ ? "r" + std::to_string(report_) + "-" : std::string()) + std::string(name);
  }
  // `name` gives the section an anchor of that name; without it, a
  // numbered one.
  void OpenSection(std::string_view tag, std::string_view title, std::string_view name = "") {
    // `tag` has to be "section", the element CloseSection closes.
    CloseSection();
    // The number is taken before the new entry is added: the second section of report 2 in a batch
    // gets "r2-sec-2".
    const std::string anchor =
        Anchor(name.empty() ? "sec-" + std::to_string(contents_.size() + 1) : std::string(name));
    contents_.push_back(Entry{anchor, std::string(title), 0});
    body_ += "<";
    body_ += tag;
    if (!name.empty()) body_ += " class=\"" + std::string(name) + "\"";
    body_ += " id=\"" + anchor + "\">\n<h2>" + Shown(title) + "</h2>\n";
    sectionOpen_ = true;
  }
  // The flag makes a second call harmless, so each line can ask for a list without knowing whether
  // it is the first.
  void OpenList() {
    if (listOpen_) return;
    body_ += "<ul>\n";
    listOpen_ = true;
  }
  void CloseList() {
    if (listOpen_) body_ += "</ul>\n";
    listOpen_ = false;
  }
  void CloseSection() {
    // The list lies inside the section and has to end before it.
    CloseList();
    if (sectionOpen_) body_ += "</section>\n";
    sectionOpen_ = false;
  }
  // The report whole: its header, an abandoned report's notice, the
  // contents, the sections and the notice again.
  void CloseReport() {
    CloseSection();
    // Makes repeated calls harmless: the end event, the next title, a notice and Finish all come
    // here.
    if (!reportOpen_) return;
    out_ += batch_ ? "<article class=\"report\" id=\"r" + std::to_string(report_) + "\">\n"
                   : std::string("<article class=\"report\">\n");
    out_ += header_;
    const std::string notice =
        abandoned_.empty() ? "" : "<p class=\"abandoned\">" + Shown(abandoned_) + "</p>\n";
    out_ += notice;
    if (!contents_.empty()) {
      out_ += "<nav class=\"contents\"><ul>\n";
      for (const Entry& entry : contents_) {
        out_ += "<li><a href=\"#" + entry.anchor + "\">" + Shown(entry.title) + "</a>: " +
                std::to_string(entry.count) + "</li>\n";
      }
      out_ += "</ul></nav>\n";
    }
    // The sections are most of the report: room made for them at once, so
    // the page grows by one copy of them, not by doubling.
    out_.reserve(out_.size() + body_.size() + notice.size() + 16);
    out_ += body_;
    out_ += notice;
    out_ += "</article>\n";
    body_.clear();
    abandoned_.clear();
    reportOpen_ = false;
  }

  bool batch_;
  // Raised by each title, so the first report is 1.
  int report_ = 0;
  std::set<std::int32_t> spouseAnchors_;  // of the report being written
  bool reportOpen_ = false;
  bool sectionOpen_ = false;
  bool listOpen_ = false;
  // Built at the title and written by CloseReport.
  std::string header_;
  std::vector<Entry> contents_;
  std::string body_;       // the report's sections so far
  std::string abandoned_;  // the notice of an abandoned report
  // Finished reports and notices, waiting for Take.
  std::string out_;
};

std::string HtmlAnchor(int report, std::int32_t rin, bool batch) {
  std::string anchor = batch ? "r" + std::to_string(report) + "-" : "";
  return anchor + "rin-" + std::to_string(rin);
}

std::string HtmlEscape(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  // Going byte by byte is right for UTF-8: the bytes of a multi-byte character are all 0x80 or
  // above and cannot match one of these five. "O'NEIL" becomes "O&#39;NEIL".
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

HtmlBody::HtmlBody(bool batch) : writer_(std::make_unique<HtmlWriter>(batch)) {}
// Defined here, where HtmlWriter is complete; the unique_ptr could not delete it from the header,
// which only declares the class.
HtmlBody::~HtmlBody() = default;

// The variant's current type picks the overload, so a new kind of event needs one in HtmlWriter.
void HtmlBody::Add(const ReportEvent& event) { std::visit(*writer_, event); }
void HtmlBody::Finish() { writer_->Finish(); }
std::string HtmlBody::Take() { return writer_->Take(); }

std::string HtmlTitle(int reports, const TitleEvent* first) {
  if (reports == 0 || first == nullptr) return "Relatives";
  // The trimmed view points into a temporary, so it is copied to a string within the same
  // expression.
  std::string title = Shown(std::string(TrimBlanks(SurnameCapitals(TitleLine(*first)))));
  if (reports > 1) title += " and " + std::to_string(reports - 1) + " more";
  return title;
}

std::string HtmlHead(std::string_view title, bool spouseLines) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n<title>";
  html += title;
  html += "</title>\n<style>";
  html += kStyle;
  if (spouseLines) html += kSpouseStyle;
  html += "</style>\n</head>\n<body>\n<main>\n";
  return html;
}

std::string HtmlDocument(std::span<const ReportEvent> events, bool batch) {
  HtmlBody body(batch);
  int reports = 0;
  const TitleEvent* first = nullptr;
  for (const ReportEvent& event : events) {
    if (const auto* title = std::get_if<TitleEvent>(&event)) {
      // Points into `events`, which outlives its use below.
      if (reports++ == 0) first = title;
    }
    body.Add(event);
  }
  // Has to come before Take, or a last report without an end event would be missing from the page.
  body.Finish();
  std::string html = HtmlHead(HtmlTitle(reports, first), HasSpouseLine(events));
  html += body.Take();
  html += kHtmlTail;
  return html;
}

}  // namespace kinspan
