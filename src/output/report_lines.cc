/*
 * Turns report events into lines of text, moving the surname's span along whenever blanks or a
 * lead go in front of the name. FormatReportLines picks the lines by event type and writes them
 * through LineFill into the front of the caller's buffer; ReportLines does the same with a buffer
 * of its own. No state is kept between calls except what that buffer holds, so the returned span
 * is good only until the buffer is filled again or destroyed.
 */
#include "output/report_lines.h"

#include <algorithm>
#include <charconv>

#include "host/console.h"

namespace kinspan {

namespace {

MarkedText Plain(std::string text) { return MarkedText{std::move(text), 0, 0}; }

// Fills the lines of one event into a buffer, reusing its elements.
class LineFill {
 public:
  explicit LineFill(std::vector<MarkedText>* buffer) : buffer_(*buffer) {}
  // Hands out the next line emptied, because a kept element still holds an earlier event's text
  // and span. The reference lasts only until the next Add, which may grow the vector and move its
  // elements.
  MarkedText& Add() {
    if (used_ == buffer_.size()) buffer_.emplace_back();
    MarkedText& line = buffer_[used_++];
    line.text.clear();
    line.surnameBegin = 0;
    line.surnameLength = 0;
    return line;
  }
  void Add(std::string_view text) { Add().text.assign(text); }
  void Add(const MarkedText& marked) { Add() = marked; }
  // Elements past used_ are left over from earlier events: a one-line relative after a three-line
  // heading leaves two of them.
  std::span<const MarkedText> lines() const {
    return std::span<const MarkedText>(buffer_.data(), used_);
  }

 private:
  std::vector<MarkedText>& buffer_;
  std::size_t used_ = 0;
};

}  // namespace

std::string CentredLine(std::string_view text) {
  int length = static_cast<int>(text.size());
  if (length <= 1) return std::string(text);
  // An odd column is left on the right: 9 characters leave 71, so 35 blanks go in front. A text of
  // 85 would give -2, which must become 0 before the cast to an unsigned size.
  int blanks = std::max(0, (kScreenColumns - length) / 2);
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text);
}

MarkedText TitleLine(const TitleEvent& title) {
  constexpr std::string_view kLead = "Relatives of ";
  std::string text(kLead);
  text += title.name.text;
  text += "  ";
  text += title.date;
  std::size_t shift = kLead.size();
  // A title of 33 columns gets 23 blanks, so a surname 4 characters into the name begins at 4 + 13
  // + 23 = 40. From 80 columns on, only the lead's 13 is added.
  if (text.size() < static_cast<std::size_t>(kScreenColumns)) {
    std::string centred = CentredLine(text);
    shift += centred.size() - text.size();
    text = std::move(centred);
  }
  return MarkedText{std::move(text), title.name.surnameBegin + shift, title.name.surnameLength};
}

int RinFieldWidth(std::int32_t highestRin) {
  int digits = 1;
  // 1000000 is divided six times before it falls below 10, giving 7 digits; a negative RIN counts
  // as 0.
  for (std::int64_t n = std::max<std::int32_t>(highestRin, 0); n >= 10; n /= 10) ++digits;
  return std::max(6, digits);
}

void FormatRelativeLine(const RelativeEvent& relative, MarkedText* line) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, relative.rin).ptr;
  const auto length = static_cast<std::size_t>(end - digits);
  // A negative width becomes 0 here; cast as it stands, it would turn into a huge count of blanks.
  const auto width = static_cast<std::size_t>(std::max(relative.rinWidth, 0));
  std::string& text = line->text;
  text.clear();
  if (relative.spouse) {
    text.assign("        m. ");
  } else if (length < width) {
    text.append(width - length, ' ');
  }
  text.append(digits, length).append(".  ");
  // RIN 2 in a field of 6 takes five blanks, one digit and three characters of separator, so the
  // surname moves by 9.
  const std::size_t shift = text.size();
  text += relative.text.text;
  line->surnameBegin = relative.text.surnameBegin + shift;
  line->surnameLength = relative.text.surnameLength;
}

MarkedText RelativeLineOf(const RelativeEvent& relative) {
  MarkedText line;
  FormatRelativeLine(relative, &line);
  return line;
}

std::span<const MarkedText> FormatReportLines(const ReportEvent& event,
                                              std::vector<MarkedText>* buffer, IndexWidth width) {
  LineFill fill(buffer);
  struct Lines {
    LineFill& fill;
    IndexWidth width;
    void operator()(const TitleEvent& e) const { fill.Add(TitleLine(e)); }
    void operator()(const SectionHeadingEvent& e) const {
      fill.Add("");
      fill.Add(CentredLine(e.title));
      fill.Add("");
    }
    void operator()(const RelativeEvent& e) const { FormatRelativeLine(e, &fill.Add()); }
    void operator()(const SectionSummaryEvent& e) const {
      fill.Add("");
      fill.Add(e.text);
    }
    void operator()(const SectionsEndEvent&) const {}
    void operator()(const IndexHeadingEvent&) const {
      fill.Add("");
      fill.Add(kIndexHeadingLine);
      fill.Add("");
    }
    void operator()(const IndexEntryEvent& e) const {
      MarkedText& line = fill.Add();
      line = e.line;
      // Without other codes the line goes out as it came, with no cut made here even under Cut.
      if (e.also.empty()) return;
      line.text += e.also;
      if (width == IndexWidth::Cut && line.text.size() > kIndexLineWidth) {
        line.text.resize(kIndexLineWidth);
        while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
      }
    }
    void operator()(const BatchNoticeEvent& e) const { fill.Add(e.text); }
    void operator()(const ReportEndEvent&) const {}
  };
  std::visit(Lines{fill, width}, event);
  return fill.lines();
}

std::vector<MarkedText> ReportLines(const ReportEvent& event, IndexWidth width) {
  std::vector<MarkedText> buffer;
  const std::size_t count = FormatReportLines(event, &buffer, width).size();
  buffer.resize(count);
  return buffer;
}

// These counts must match the visitor in FormatReportLines. A new event type without an overload
// there fails to compile, but here it would silently count as one line.
std::size_t LineCount(const ReportEvent& event) {
  if (std::holds_alternative<SectionHeadingEvent>(event) ||
      std::holds_alternative<IndexHeadingEvent>(event)) {
    return 3;
  }
  if (std::holds_alternative<SectionSummaryEvent>(event)) return 2;
  if (std::holds_alternative<SectionsEndEvent>(event) ||
      std::holds_alternative<ReportEndEvent>(event)) {
    return 0;
  }
  return 1;
}

std::string SidedTitle(const SectionHeadingEvent& heading) {
  if (heading.side.empty()) return heading.title;
  return heading.title + " (" + heading.side + ")";
}

std::vector<MarkedText> CodeKeyLines(std::span<const CodeWords> key) {
  if (key.empty()) return {};
  std::vector<MarkedText> lines = {Plain(""), Plain(CentredLine(kCodeKeyHeading)), Plain("")};
  for (const CodeWords& code : key) lines.push_back(Plain(code.code + " - " + code.words));
  return lines;
}

std::string AbandonedNotice(std::int64_t lines) {
  return "Report abandoned after " + std::to_string(lines) + " of its lines";
}

}  // namespace kinspan
