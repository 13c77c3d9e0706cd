#include "output/report_lines.h"

#include <algorithm>
#include <cstdio>

#include "host/console.h"

namespace kinspan {

namespace {

MarkedText Plain(std::string text) { return MarkedText{std::move(text), 0, 0}; }

}  // namespace

std::string CentredLine(std::string_view text) {
  int length = static_cast<int>(text.size());
  if (length <= 1) return std::string(text);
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
  if (text.size() < static_cast<std::size_t>(kScreenColumns)) {
    std::string centred = CentredLine(text);
    shift += centred.size() - text.size();
    text = std::move(centred);
  }
  return MarkedText{std::move(text), title.name.surnameBegin + shift, title.name.surnameLength};
}

MarkedText RelativeLineOf(const RelativeEvent& relative) {
  char number[24];
  std::snprintf(number, sizeof number, relative.spouse ? "        m. %d.  " : "%6d.  ",
                static_cast<int>(relative.rin));
  std::string text = number;
  const std::size_t shift = text.size();
  text += relative.text.text;
  return MarkedText{std::move(text), relative.text.surnameBegin + shift,
                    relative.text.surnameLength};
}

std::vector<MarkedText> ReportLines(const ReportEvent& event, IndexWidth width) {
  struct Lines {
    IndexWidth width;
    std::vector<MarkedText> operator()(const TitleEvent& e) const { return {TitleLine(e)}; }
    std::vector<MarkedText> operator()(const SectionHeadingEvent& e) const {
      return {Plain(""), Plain(CentredLine(e.title)), Plain("")};
    }
    std::vector<MarkedText> operator()(const RelativeEvent& e) const {
      return {RelativeLineOf(e)};
    }
    std::vector<MarkedText> operator()(const SectionSummaryEvent& e) const {
      return {Plain(""), Plain(e.text)};
    }
    std::vector<MarkedText> operator()(const SectionsEndEvent&) const { return {}; }
    std::vector<MarkedText> operator()(const IndexHeadingEvent&) const {
      return {Plain(""), Plain(std::string(kIndexHeadingLine)), Plain("")};
    }
    std::vector<MarkedText> operator()(const IndexEntryEvent& e) const {
      if (e.also.empty()) return {e.line};
      MarkedText line = e.line;
      line.text += e.also;
      if (width == IndexWidth::Cut && line.text.size() > kIndexLineWidth) {
        line.text.resize(kIndexLineWidth);
        while (!line.text.empty() && line.text.back() == ' ') line.text.pop_back();
      }
      return {line};
    }
    std::vector<MarkedText> operator()(const BatchNoticeEvent& e) const {
      return {Plain(e.text)};
    }
    std::vector<MarkedText> operator()(const ReportEndEvent&) const { return {}; }
  };
  return std::visit(Lines{width}, event);
}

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
