#ifndef KINSPAN_IMPORT_GEDCOM_LINES_H_
#define KINSPAN_IMPORT_GEDCOM_LINES_H_

#include <deque>
#include <functional>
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

// Whether a tag as written is `upper` (upper-case ASCII), regardless of
// the letters' case.
bool TagIs(std::string_view tag, std::string_view upper);

class GedcomRecordAssembler;

// One kept line of a record, its texts viewing the file's bytes (a value
// joined from CONC and CONT lines views the record's own copy).
struct GedcomNodeView {
  int line = 0;
  int level = 0;
  int parent = -1;  // its parent's index in the record; -1 for the record's line
  std::string_view xref;
  std::string_view tag;  // as written
  std::string_view value;
};

// A level-0 record as the reading keeps it: its lines in file order, [0]
// the record's own. Valid only during the call that hands it on.
class GedcomRecordView {
 public:
  const std::vector<GedcomNodeView>& nodes() const { return nodes_; }
  const GedcomNodeView& record() const { return nodes_[0]; }
  // The first child of node `parent` with this tag, or nullptr.
  const GedcomNodeView* Child(int parent, std::string_view upperTag) const;

 private:
  friend class GedcomRecordAssembler;
  std::vector<GedcomNodeView> nodes_;
  std::vector<int> joined_;        // [node]: its value's copy in values_, or -1
  std::deque<std::string> values_;  // values joined from continuations
};

// Which lines a reading keeps: (record's tag, parent's tag, level, tag),
// the tags as written. A line it refuses is dropped with the lines under
// it; CONC and CONT lines reach their parent before it is asked.
using GedcomKeep = bool (*)(std::string_view record, std::string_view parent, int level,
                            std::string_view tag);

using GedcomRecordSink = std::function<bool(const GedcomRecordView& record)>;

struct GedcomReadEnd {
  int lines = 0;         // the lines read, blank ones included
  int overlongLine = 0;  // the number of a line longer than kMaxGedcomLineBytes, or 0
};

// Reads the records of `text`: lines end at CR, LF or CR LF; blank lines
// and leading blanks and tabs are skipped. A line with no level or no
// tag, or whose level is more than one below the line before it, is
// skipped with a warning, and the lines under it silently. `text` begins
// at the start of a file (after any byte order mark) or at a level-0 line
// that parses, numbered `firstLine`. Each record goes to `sink` once the
// next begins or the text ends; a sink returning false ends the reading.
// An overlong line ends it too: nothing from that line on is read.
GedcomReadEnd ReadGedcomRecords(std::string_view text, int firstLine, WarningLog& warnings,
                                GedcomKeep keep, const GedcomRecordSink& sink);

// "line N is longer than 1048576 bytes".
std::string OverlongLineError(int line);

// Where a record could begin at or after `from`: the start of the first
// line after a line feed that is a level-0 line which parses; text.size()
// when there is none. A reading may begin there as the whole file's
// reading reaches it.
std::size_t NextRecordStart(std::string_view text, std::size_t from);

// Whether the first line of the text that is not blank (after a UTF-8
// byte order mark) is a level-0 HEAD line.
bool BeginsWithHead(std::string_view text);

// The lines of the text as ReadGedcomRecords reads them, a UTF-8 byte
// order mark skipped; nothing after an overlong line.
std::vector<GedcomLine> SplitGedcomLines(std::string_view text, WarningLog& warnings);

// Groups lines into level-0 records, joining CONC and CONT into their
// parent's value.
std::vector<GedcomNode> BuildGedcomRecords(const std::vector<GedcomLine>& lines);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_LINES_H_
