#ifndef KINSPAN_IMPORT_GEDCOM_LINES_H_
#define KINSPAN_IMPORT_GEDCOM_LINES_H_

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

// Splits the text into lines at CR, LF or CR LF, skipping a UTF-8 byte
// order mark, blank lines and leading blanks and tabs. A line with no level or no tag, or whose
// level is more than one below the line before it, is skipped with a warning, and so are (silently)
// the lines under it.
std::vector<GedcomLine> SplitGedcomLines(std::string_view text, WarningLog& warnings);

// Groups lines into level-0 records, joining CONC and CONT into their
// parent's value.
std::vector<GedcomNode> BuildGedcomRecords(const std::vector<GedcomLine>& lines);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_LINES_H_
