#include "import/gedcom_lines.h"

namespace kinspan {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Some programs write runs of blanks between the fields.
void SkipBlanks(std::string_view text, std::size_t* i) {
  while (*i < text.size() && IsBlank(text[*i])) ++*i;
}

// Parses one line that is not blank. Returns the reason when it cannot.
const char* ParseLine(std::string_view text, GedcomLine* line) {
  std::size_t i = 0;
  SkipBlanks(text, &i);
  if (i == text.size() || !IsDigit(text[i])) return "no level number";
  int level = 0;
  std::size_t digits = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) {
    if (digits == 2) return "level number too large";
    level = level * 10 + (text[i] - '0');
  }
  if (i < text.size() && !IsBlank(text[i])) return "no blank after the level number";
  SkipBlanks(text, &i);
  line->level = level;
  if (i < text.size() && text[i] == '@') {
    std::size_t end = text.find('@', i + 1);
    if (end == std::string_view::npos || end == i + 1) return "unfinished cross-reference";
    line->xref = std::string(text.substr(i + 1, end - i - 1));
    i = end + 1;
    if (i < text.size() && !IsBlank(text[i])) return "no blank after the cross-reference";
    SkipBlanks(text, &i);
  }
  std::size_t tagStart = i;
  while (i < text.size() && !IsBlank(text[i])) line->tag.push_back(Upper(text[i++]));
  if (i == tagStart) return "no tag";
  if (i < text.size()) line->value = std::string(text.substr(i + 1));
  return nullptr;
}

}  // namespace

const GedcomNode* GedcomNode::Child(std::string_view childTag) const {
  for (const GedcomNode& child : children) {
    if (child.tag == childTag) return &child;
  }
  return nullptr;
}

std::vector<GedcomLine> SplitGedcomLines(std::string_view text, WarningLog& warnings) {
  std::vector<GedcomLine> lines;
  int previousLevel = -1;  // no line yet: only level 0 may come
  int skippedLevel = -1;   // lines deeper than a skipped one go with it
  int number = 0;
  std::size_t start = text.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++start;
    ++number;

    std::size_t first = 0;
    SkipBlanks(raw, &first);
    if (first == raw.size()) continue;
    GedcomLine line;
    line.number = number;
    if (const char* reason = ParseLine(raw, &line)) {
      warnings.Add(WarningKind::BadLine, number, reason);
      continue;
    }
    if (skippedLevel >= 0 && line.level > skippedLevel) continue;
    skippedLevel = -1;
    if (line.level > previousLevel + 1) {
      warnings.Add(WarningKind::BadLine, number,
                   "level " + std::to_string(line.level) + " after level " +
                       std::to_string(previousLevel < 0 ? 0 : previousLevel));
      skippedLevel = line.level;
      continue;
    }
    previousLevel = line.level;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<GedcomNode> BuildGedcomRecords(const std::vector<GedcomLine>& lines) {
  std::vector<GedcomNode> records;
  // The open node at each level, from the record down; nullptr where a
  // line has no node (a CONC or CONT), whose lines below are dropped. Only
  // the newest node of each level is open, so growing a vector never
  // moves one.
  std::vector<GedcomNode*> open;
  for (const GedcomLine& line : lines) {
    auto level = static_cast<std::size_t>(line.level);
    if (level == 0) {
      records.push_back({line.number, line.xref, line.tag, line.value, {}});
      open.assign(1, &records.back());
      continue;
    }
    if (level > open.size()) continue;
    open.resize(level);
    GedcomNode* parent = open[level - 1];
    if (parent == nullptr) {
      open.push_back(nullptr);
    } else if (line.tag == "CONC" || line.tag == "CONT") {
      if (line.tag == "CONT") parent->value.push_back('\n');
      parent->value += line.value;
      open.push_back(nullptr);
    } else {
      parent->children.push_back({line.number, line.xref, line.tag, line.value, {}});
      open.push_back(&parent->children.back());
    }
  }
  return records;
}

}  // namespace kinspan
