/*
 * Turns the plain answer lines into one HTML page in a single pass over the lines. Two flags,
 * whether a section and whether a list is open, decide what each line becomes and which tags must
 * be closed before it. Text from the answers goes through Shown, so it is converted and escaped
 * before it joins the markup.
 */
#include "output/answer_page.h"

#include <vector>

#include "text/cp437.h"
#include "output/html_sink.h"

namespace kinspan {
namespace {

constexpr std::string_view kStyle = R"(
body { font-family: system-ui, -apple-system, "Segoe UI", Roboto, sans-serif;
       line-height: 1.5; color: #1a1a1a; max-width: 44rem; margin: 0 auto; padding: 1rem; }
h2 { font-size: 1.1rem; margin: 1.5rem 0 0.5rem; }
ol { list-style: none; padding: 0; margin: 0 0 0.5rem; border-left: 2px solid #ccc; }
li { padding: 0.1rem 0 0.1rem 0.75rem; }
.rin { color: #555; font-variant-numeric: tabular-nums; margin-right: 0.5em; }
p { margin: 0.5rem 0 0.25rem; }
)";

std::string Shown(std::string_view cp437) { return HtmlEscape(Cp437ToUtf8(cp437)); }

// "   265.  Name (years)": the RIN's length with its dot, else 0.
std::size_t PersonRin(std::string_view line) {
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return 0;
  const std::size_t dot = line.find(".  ", start);
  if (dot == std::string_view::npos || dot == start) return 0;
  for (std::size_t i = start; i < dot; ++i) {
    if (line[i] < '0' || line[i] > '9') return 0;
  }
  // An offset into the line, leading spaces counted: "     6.  Bess" has start 5 and dot 6, which
  // gives 7. The caller cuts "6." from 5 to 7 and the name from 7 + 2. A match is never 0, so 0
  // can mean no match.
  return dot + 1;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // Without this stop, end + 1 would wrap to 0 and the loop would never finish.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace

std::string AnswerPage(std::string_view lines) {
  std::string html =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>How they are related</title>\n<style>";
  html += kStyle;
  html += "</style>\n</head>\n<body>\n<main>\n";
  bool sectionOpen = false;
  bool listOpen = false;
  auto closeList = [&] {
    if (listOpen) html += "</ol>\n";
    listOpen = false;
  };
  // The list lies inside the section, so it must close first.
  auto closeSection = [&] {
    closeList();
    if (sectionOpen) html += "</section>\n";
    sectionOpen = false;
  };
  for (std::string_view line : SplitLines(lines)) {
    if (line.empty()) {
      closeSection();
    } else if (!sectionOpen) {
      html += "<section>\n<h2>" + Shown(line) + "</h2>\n";
      // Tested before the person lines, so an answer's first line is its heading whatever it looks
      // like.
      sectionOpen = true;
    } else if (const std::size_t rin = PersonRin(line); rin != 0 && listOpen) {
      const std::size_t start = line.find_first_not_of(' ');
      html += "<li><span class=\"rin\">" + Shown(line.substr(start, rin - start)) + "</span>" +
              Shown(line.substr(rin + 2)) + "</li>\n";
    } else {
      // Any other line ends a running path; a numbered line after it is a plain paragraph until a
      // new path opens.
      closeList();
      html += "<p>" + Shown(line) + "</p>\n";
      if (line == "Path:" || line.starts_with("Also: ")) {
        html += "<ol class=\"path\">\n";
        listOpen = true;
      }
    }
  }
  closeSection();
  html += "</main>\n</body>\n</html>\n";
  return html;
}

}  // namespace kinspan
