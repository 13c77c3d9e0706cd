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

// Parses one line that is not blank. Returns the reason when it cannot.
const char* ParseLine(std::string_view text, GedcomLine* line) {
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
    line->xref = std::string(text.substr(i + 1, end - i - 1));
    i = end + 1;
    if (i < text.size() && !IsBlank(text[i])) return "no blank after the cross-reference";
    SkipBlanks(text, &i);
  }
  std::size_t tagStart = i;
  while (i < text.size() && !IsBlank(text[i])) line->tag.push_back(AsciiUpper(text[i++]));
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
  GedcomLineSplitter splitter(warnings,
                              [&](GedcomLine&& line) { lines.push_back(std::move(line)); });
  if (splitter.Feed(text)) splitter.Finish();
  return lines;
}

bool GedcomLineSplitter::Feed(std::string_view bytes) {
  if (!error_.empty()) return false;
  if (!started_) {
    // The byte order mark may come in more than one piece.
    partial_.append(bytes);
    if (partial_.size() < kUtf8Bom.size() && kUtf8Bom.starts_with(partial_)) return true;
    started_ = true;
    std::string head = std::move(partial_);
    partial_.clear();
    std::string_view rest = head;
    if (rest.starts_with(kUtf8Bom)) rest.remove_prefix(kUtf8Bom.size());
    return Feed(rest);
  }
  while (!bytes.empty()) {
    if (afterCr_) {
      afterCr_ = false;
      if (bytes.front() == '\n') {
        bytes.remove_prefix(1);
        continue;
      }
    }
    std::size_t end = bytes.find_first_of("\r\n");
    std::string_view piece = bytes.substr(0, end);
    if (partial_.size() + piece.size() > kMaxGedcomLineBytes) {
      error_ = "line " + std::to_string(number_ + 1) + " is longer than " +
               std::to_string(kMaxGedcomLineBytes) + " bytes";
      partial_.clear();
      return false;
    }
    partial_.append(piece);
    if (end == std::string_view::npos) break;
    afterCr_ = bytes[end] == '\r';
    bytes.remove_prefix(end + 1);
    EndLine();
  }
  return true;
}

bool GedcomLineSplitter::Finish() {
  if (!started_) {
    started_ = true;
    std::string head = std::move(partial_);
    partial_.clear();
    if (!Feed(head)) return false;
  }
  if (!error_.empty()) return false;
  if (!partial_.empty()) EndLine();
  return true;
}

void GedcomLineSplitter::EndLine() {
  ++number_;
  std::string raw = std::move(partial_);
  partial_.clear();
  std::size_t first = 0;
  SkipBlanks(raw, &first);
  if (first == raw.size()) return;
  GedcomLine line;
  line.number = number_;
  if (const char* reason = ParseLine(raw, &line)) {
    warnings_.Add(WarningKind::BadLine, number_, reason);
    return;
  }
  if (skippedLevel_ >= 0 && line.level > skippedLevel_) return;
  skippedLevel_ = -1;
  if (line.level > previousLevel_ + 1) {
    warnings_.Add(WarningKind::BadLine, number_,
                  "level " + std::to_string(line.level) + " after level " +
                      std::to_string(previousLevel_ < 0 ? 0 : previousLevel_));
    skippedLevel_ = line.level;
    return;
  }
  previousLevel_ = line.level;
  onLine_(std::move(line));
}

std::vector<GedcomNode> BuildGedcomRecords(const std::vector<GedcomLine>& lines) {
  std::vector<GedcomNode> records;
  GedcomRecordBuilder builder([&](GedcomNode&& record) { records.push_back(std::move(record)); });
  for (const GedcomLine& line : lines) builder.Add(line);
  builder.Finish();
  return records;
}

namespace {

void AppendValue(std::string* value, std::string_view more) {
  if (value->size() >= kMaxGedcomValueBytes) return;
  value->append(more.substr(0, kMaxGedcomValueBytes - value->size()));
}

GedcomNode NodeOf(const GedcomLine& line) {
  GedcomNode node{line.number, line.xref, line.tag, {}, {}};
  AppendValue(&node.value, line.value);
  return node;
}

}  // namespace

void GedcomRecordBuilder::Add(const GedcomLine& line) {
  auto level = static_cast<std::size_t>(line.level);
  if (level == 0) {
    if (record_) onRecord_(std::move(*record_));
    record_ = NodeOf(line);
    open_.assign(1, &*record_);
    return;
  }
  if (level > open_.size()) return;
  open_.resize(level);
  GedcomNode* parent = open_[level - 1];
  // A line under a dropped line opens nothing, and neither does a line the
  // filter drops; the two branches stay apart because CONC and CONT reach
  // their parent before the filter is asked.
  if (parent == nullptr) {  // NOLINT(bugprone-branch-clone)
    open_.push_back(nullptr);
  } else if (line.tag == "CONC" || line.tag == "CONT") {
    if (line.tag == "CONT") AppendValue(&parent->value, "\n");
    AppendValue(&parent->value, line.value);
    open_.push_back(nullptr);
  } else if (keep_ && !keep_(record_->tag, parent->tag, line.level, line.tag)) {
    open_.push_back(nullptr);
  } else {
    parent->children.push_back(NodeOf(line));
    open_.push_back(&parent->children.back());
  }
}

void GedcomRecordBuilder::Finish() {
  if (record_) onRecord_(std::move(*record_));
  record_.reset();
  open_.clear();
}

}  // namespace kinspan
