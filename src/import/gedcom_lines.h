#ifndef KINSPAN_IMPORT_GEDCOM_LINES_H_
#define KINSPAN_IMPORT_GEDCOM_LINES_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "import/import_warnings.h"

namespace kinspan {

// One GEDCOM line: "1 @I1@ INDI" or "2 DATE 12 JAN 1850". Bytes are kept as
// they are; the character set is applied later, to values only.
struct GedcomLine {
  int number = 0;  // 1-based line number in the file
  int level = 0;
  std::string xref;   // without its @ signs; empty when there is none
  std::string tag;    // upper-cased
  std::string value;  // everything after the blank that follows the tag
};

// A line with the lines under it; CONC and CONT lines are already joined
// into the value (CONT as a line feed).
struct GedcomNode {
  int line = 0;
  std::string xref;
  std::string tag;
  std::string value;
  std::vector<GedcomNode> children;

  // The first child with this tag, or nullptr.
  const GedcomNode* Child(std::string_view childTag) const;
};

// Far longer than any real GEDCOM line: a longer line means the input is
// not GEDCOM (it may not be text at all, like /dev/zero).
inline constexpr std::size_t kMaxGedcomLineBytes = 1 << 20;
// A value with its CONC and CONT lines is kept up to this; no text the
// database holds needs more.
inline constexpr std::size_t kMaxGedcomValueBytes = 64 * 1024;

// Splits the text into lines at CR, LF or CR LF, skipping a UTF-8 byte
// order mark, blank lines and leading blanks and tabs. A line with no
// level or no tag, or whose level is more than one below the line before
// it, is skipped with a warning, and the lines under it are skipped
// silently.
std::vector<GedcomLine> SplitGedcomLines(std::string_view text, WarningLog& warnings);

// SplitGedcomLines of a text fed in pieces, each line handed on as soon
// as it is whole. A line longer than kMaxGedcomLineBytes stops it.
class GedcomLineSplitter {
 public:
  GedcomLineSplitter(WarningLog& warnings, std::function<void(GedcomLine&&)> onLine)
      : warnings_(warnings), onLine_(std::move(onLine)) {}
  // False once a line was too long; error() says which.
  bool Feed(std::string_view bytes);
  bool Finish();
  const std::string& error() const { return error_; }

 private:
  void EndLine();

  WarningLog& warnings_;
  std::function<void(GedcomLine&&)> onLine_;
  std::string partial_;  // the line so far
  bool started_ = false;  // the byte order mark was looked for
  bool afterCr_ = false;  // a LF now ends no line
  int number_ = 0;
  int previousLevel_ = -1;  // no line yet: only level 0 may come
  int skippedLevel_ = -1;   // lines deeper than a skipped one go with it
  std::string error_;
};

// Groups lines into level-0 records, joining CONC and CONT into their
// parent's value.
std::vector<GedcomNode> BuildGedcomRecords(const std::vector<GedcomLine>& lines);

// BuildGedcomRecords line by line, each record handed on when the next
// begins or at Finish. With `keep`, a line that it refuses is dropped with
// the lines under it: (record's tag, parent's tag, level, tag).
class GedcomRecordBuilder {
 public:
  using Keep = std::function<bool(std::string_view record, std::string_view parent, int level,
                                  std::string_view tag)>;
  explicit GedcomRecordBuilder(std::function<void(GedcomNode&&)> onRecord, Keep keep = nullptr)
      : onRecord_(std::move(onRecord)), keep_(std::move(keep)) {}
  void Add(const GedcomLine& line);
  void Finish();

 private:
  std::function<void(GedcomNode&&)> onRecord_;
  Keep keep_;
  std::optional<GedcomNode> record_;
  // The open node at each level, from the record down; nullptr where a
  // line has no node (a CONC or CONT, or one not kept), whose lines below
  // are dropped. Only the newest node of each level is open, so growing a
  // vector never moves one.
  std::vector<GedcomNode*> open_;
};

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_LINES_H_
