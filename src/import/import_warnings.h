#ifndef KINSPAN_IMPORT_IMPORT_WARNINGS_H_
#define KINSPAN_IMPORT_IMPORT_WARNINGS_H_

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kinspan {

// Problems the import works around; none of them stops it.
enum class WarningKind {
  BadLine,            // a line skipped: no level, no tag, a level jump
  CharacterSet,       // a CHAR the import does not know
  ReplacedCharacter,  // a character with no CP437 form or base letter: "?"
  SimplifiedLetter,   // a letter with no CP437 form written as its base letter
  UnreadableDate,
  CutText,           // a text longer than 17 bytes
  MissingRecord,     // a pointer to an INDI or FAM that is not in the file
  DuplicateRecord,   // a second record with the same cross-reference
  InconsistentLink,  // FAMC/FAMS and the family's own lines disagree
  ExtraLink,         // a second HUSB, WIFE or a child in a second family
};

inline constexpr std::size_t kWarningKindCount =
    static_cast<std::size_t>(WarningKind::ExtraLink) + 1;

// The few words that head each kind in the summary.
std::string_view WarningKindName(WarningKind kind);

struct ImportWarning {
  WarningKind kind;
  int line;  // GEDCOM line number, 0 when no one line is to blame
  std::string message;
};

class WarningLog {
 public:
  void Add(WarningKind kind, int line, std::string message);
  // Adds the other log's warnings after these, in their order.
  void Append(WarningLog&& other);
  // Adds `by` to every line number (not to 0: no one line).
  void ShiftLines(int by);

  const std::vector<ImportWarning>& warnings() const { return warnings_; }
  int Count(WarningKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }
  int Total() const { return static_cast<int>(warnings_.size()); }

 private:
  std::vector<ImportWarning> warnings_;
  std::array<int, kWarningKindCount> counts_{};
};

// "line 12: unreadable date "SPRING 1850"", or without the line number
// when there is none; control bytes quoted from the file are escaped.
std::string FormatWarning(const ImportWarning& warning);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_IMPORT_WARNINGS_H_
