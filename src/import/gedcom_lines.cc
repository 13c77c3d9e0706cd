#include "import/gedcom_lines.h"

#include "text/ascii.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
// Level numbers have at most two digits.
constexpr int kMaxLevel = 99;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Some programs write runs of blanks between the fields.
void SkipBlanks(std::string_view text, std::size_t* i) {
  while (*i < text.size() && IsBlank(text[*i])) ++*i;
}

struct LineFields {
  int level = 0;
  std::string_view xref;
  std::string_view tag;
  std::string_view value;
};

// Parses one line that is not blank. Returns the reason when it cannot.
const char* ParseLine(std::string_view text, LineFields* line) {
  std::size_t i = 0;
  SkipBlanks(text, &i);
  const NumberScan level = ScanWholeNumber(text.substr(i), NumberSign::None, kMaxLevel);
  if (!level.found()) return "no level number";
  if (level.digits > 2) return "level number too large";
  i += level.length;
  if (i < text.size() && !IsBlank(text[i])) return "no blank after the level number";
  SkipBlanks(text, &i);
  line->level = static_cast<int>(level.magnitude);
  if (i < text.size() && text[i] == '@') {
    std::size_t end = text.find('@', i + 1);
    if (end == std::string_view::npos || end == i + 1) return "unfinished cross-reference";
    line->xref = text.substr(i + 1, end - i - 1);
    i = end + 1;
    if (i < text.size() && !IsBlank(text[i])) return "no blank after the cross-reference";
    SkipBlanks(text, &i);
  }
  std::size_t tagStart = i;
  while (i < text.size() && !IsBlank(text[i])) ++i;
  if (i == tagStart) return "no tag";
  line->tag = text.substr(tagStart, i - tagStart);
  if (i < text.size()) line->value = text.substr(i + 1);
  return nullptr;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Hands each line of `text` (without its end) to `take` with its number,
// while it returns true; stops before an overlong line.
template <typename Take>
GedcomReadEnd ForEachLine(std::string_view text, int firstLine, Take take) {
  const char* data = text.data();
  const std::size_t size = text.size();
  int number = firstLine;
  std::size_t start = 0;
  while (start < size) {
    std::size_t end = start;
    while (end < size && !IsLineEnd(data[end])) ++end;
    if (end - start > kMaxGedcomLineBytes) return {number - firstLine, number};
    if (!take(text.substr(start, end - start), number)) break;
    ++number;
    if (end < size && data[end] == '\r' && end + 1 < size && data[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return {number - firstLine, 0};
}

// The level rules of a file's lines: what a line with a level jump takes
// with it.
class LineRules {
 public:
  explicit LineRules(WarningLog& warnings) : warnings_(warnings) {}

  // False for a line to skip (blank, unreadable, or under one skipped).
  bool Take(std::string_view raw, int number, LineFields* line) {
    std::size_t first = 0;
    SkipBlanks(raw, &first);
    if (first == raw.size()) return false;
    *line = LineFields();
    if (const char* reason = ParseLine(raw, line)) {
      warnings_.Add(WarningKind::BadLine, number, reason);
      return false;
    }
    if (skippedLevel_ >= 0 && line->level > skippedLevel_) return false;
    skippedLevel_ = -1;
    if (line->level > previousLevel_ + 1) {
      warnings_.Add(WarningKind::BadLine, number,
                    "level " + std::to_string(line->level) + " after level " +
                        std::to_string(previousLevel_ < 0 ? 0 : previousLevel_));
      skippedLevel_ = line->level;
      return false;
    }
    previousLevel_ = line->level;
    return true;
  }

 private:
  WarningLog& warnings_;
  int previousLevel_ = -1;  // no line yet: only level 0 may come
  int skippedLevel_ = -1;   // lines deeper than a skipped one go with it
};

void AppendCapped(std::string* value, std::string_view more) {
  if (value->size() >= kMaxGedcomValueBytes) return;
  value->append(more.substr(0, kMaxGedcomValueBytes - value->size()));
}

}  // namespace

bool TagIs(std::string_view tag, std::string_view upper) {
  if (tag.size() != upper.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i) {
    if (AsciiUpper(tag[i]) != upper[i]) return false;
  }
  return true;
}

const GedcomNode* GedcomNode::Child(std::string_view childTag) const {
  for (const GedcomNode& child : children) {
    if (child.tag == childTag) return &child;
  }
  return nullptr;
}

const GedcomNodeView* GedcomRecordView::Child(int parent, std::string_view upperTag) const {
  const int level = nodes_[static_cast<std::size_t>(parent)].level;
  for (std::size_t i = static_cast<std::size_t>(parent) + 1; i < nodes_.size(); ++i) {
    const GedcomNodeView& node = nodes_[i];
    if (node.level <= level) break;
    if (node.parent == parent && TagIs(node.tag, upperTag)) return &node;
  }
  return nullptr;
}

// Groups lines into records as they come, each handed on when the next
// begins.
class GedcomRecordAssembler {
 public:
  GedcomRecordAssembler(GedcomKeep keep, const GedcomRecordSink& sink)
      : keep_(keep), sink_(sink) {}

  // False once the sink asked to stop.
  bool Add(int number, const LineFields& line) {
    const auto level = static_cast<std::size_t>(line.level);
    if (level == 0) {
      if (!Flush()) return false;
      open_.assign(1, Push(number, line, -1));
      return true;
    }
    if (level > open_.size()) return true;
    open_.resize(level);
    const int parent = open_[level - 1];
    // A line under a dropped line opens nothing, and neither does a line the
    // filter drops; the two branches stay apart because CONC and CONT reach
    // their parent before the filter is asked.
    if (parent < 0) {  // NOLINT(bugprone-branch-clone)
      open_.push_back(-1);
    } else if (TagIs(line.tag, "CONC") || TagIs(line.tag, "CONT")) {
      std::string& value = Joined(parent);
      if (TagIs(line.tag, "CONT")) AppendCapped(&value, "\n");
      AppendCapped(&value, line.value);
      record_.nodes_[static_cast<std::size_t>(parent)].value = value;
      open_.push_back(-1);
    } else if (keep_ != nullptr &&
               !keep_(record_.nodes_[0].tag,
                      record_.nodes_[static_cast<std::size_t>(parent)].tag, line.level,
                      line.tag)) {
      open_.push_back(-1);
    } else {
      open_.push_back(Push(number, line, parent));
    }
    return true;
  }

  // Hands on the record being built; false when the sink asked to stop.
  bool Flush() {
    if (record_.nodes_.empty()) return true;
    const bool more = sink_(record_);
    record_.nodes_.clear();
    record_.joined_.clear();
    record_.values_.clear();
    return more;
  }

 private:
  int Push(int number, const LineFields& line, int parent) {
    std::string_view value = line.value.substr(0, kMaxGedcomValueBytes);
    record_.nodes_.push_back({number, line.level, parent, line.xref, line.tag, value});
    record_.joined_.push_back(-1);
    return static_cast<int>(record_.nodes_.size()) - 1;
  }

  // The node's value as its own copy, made on the first continuation.
  std::string& Joined(int node) {
    int& copy = record_.joined_[static_cast<std::size_t>(node)];
    if (copy < 0) {
      record_.values_.emplace_back(record_.nodes_[static_cast<std::size_t>(node)].value);
      copy = static_cast<int>(record_.values_.size()) - 1;
    }
    return record_.values_[static_cast<std::size_t>(copy)];
  }

  GedcomKeep keep_;
  const GedcomRecordSink& sink_;
  GedcomRecordView record_;
  // The open node at each level, from the record down; -1 where a line
  // has no node (a CONC or CONT, or one not kept), whose lines below are
  // dropped.
  std::vector<int> open_;
};

GedcomReadEnd ReadGedcomRecords(std::string_view text, int firstLine, WarningLog& warnings,
                                GedcomKeep keep, const GedcomRecordSink& sink) {
  LineRules rules(warnings);
  GedcomRecordAssembler assembler(keep, sink);
  bool stopped = false;
  const GedcomReadEnd end = ForEachLine(text, firstLine, [&](std::string_view raw, int number) {
    LineFields line;
    if (!rules.Take(raw, number, &line)) return true;
    stopped = !assembler.Add(number, line);
    return !stopped;
  });
  if (end.overlongLine == 0 && !stopped) assembler.Flush();
  return end;
}

std::string OverlongLineError(int line) {
  return "line " + std::to_string(line) + " is longer than " +
         std::to_string(kMaxGedcomLineBytes) + " bytes";
}

std::size_t NextRecordStart(std::string_view text, std::size_t from) {
  std::size_t at = from;
  if (at > 0 && at < text.size() && text[at - 1] != '\n') {
    const std::size_t feed = text.find('\n', at);
    if (feed == std::string_view::npos) return text.size();
    at = feed + 1;
  }
  while (at < text.size()) {
    std::size_t end = at;
    while (end < text.size() && !IsLineEnd(text[end])) ++end;
    LineFields line;
    if (end - at <= kMaxGedcomLineBytes && ParseLine(text.substr(at, end - at), &line) == nullptr &&
        line.level == 0) {
      return at;
    }
    const std::size_t feed = text.find('\n', end);
    if (feed == std::string_view::npos) return text.size();
    at = feed + 1;
  }
  return text.size();
}

bool BeginsWithHead(std::string_view text) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  bool head = false;
  (void)ForEachLine(text, 1, [&](std::string_view raw, int) {
    std::size_t first = 0;
    SkipBlanks(raw, &first);
    if (first == raw.size()) return true;
    LineFields line;
    head = ParseLine(raw, &line) == nullptr && line.level == 0 && TagIs(line.tag, "HEAD");
    return false;
  });
  return head;
}

std::vector<GedcomLine> SplitGedcomLines(std::string_view text, WarningLog& warnings) {
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  std::vector<GedcomLine> lines;
  LineRules rules(warnings);
  (void)ForEachLine(text, 1, [&](std::string_view raw, int number) {
    LineFields line;
    if (rules.Take(raw, number, &line)) {
      lines.push_back({number, line.level, std::string(line.xref), UpperCase(line.tag),
                       std::string(line.value)});
    }
    return true;
  });
  return lines;
}

namespace {

GedcomNode NodeOf(const GedcomRecordView& record, std::size_t at) {
  const GedcomNodeView& view = record.nodes()[at];
  GedcomNode node{view.line, std::string(view.xref), UpperCase(view.tag), std::string(view.value),
                  {}};
  for (std::size_t i = at + 1; i < record.nodes().size(); ++i) {
    const GedcomNodeView& next = record.nodes()[i];
    if (next.level <= view.level) break;
    if (next.parent == static_cast<int>(at)) node.children.push_back(NodeOf(record, i));
  }
  return node;
}

}  // namespace

std::vector<GedcomNode> BuildGedcomRecords(const std::vector<GedcomLine>& lines) {
  std::vector<GedcomNode> records;
  const GedcomRecordSink sink = [&](const GedcomRecordView& record) {
    records.push_back(NodeOf(record, 0));
    return true;
  };
  GedcomRecordAssembler assembler(nullptr, sink);
  for (const GedcomLine& line : lines) {
    (void)assembler.Add(line.number, {line.level, line.xref, line.tag, line.value});
  }
  assembler.Flush();
  return records;
}

}  // namespace kinspan
