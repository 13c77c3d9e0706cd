/*
 * Collects the problems met during an import and turns them into text. Add and Append keep a count
 * per kind in step with the list, so a count can be had without walking it. ShiftLines changes the
 * whole log, so a shift meant for one batch has to come before Append merges that batch into
 * another log.
 */
#include "import/import_warnings.h"

#include <iterator>

#include "text/printable.h"

namespace kinspan {

std::string_view WarningKindName(WarningKind kind) {
  switch (kind) {
    case WarningKind::BadLine:
      return "lines skipped";
    case WarningKind::CharacterSet:
      return "unknown character set";
    case WarningKind::ReplacedCharacter:
      return "characters written as ?";
    case WarningKind::SimplifiedLetter:
      return "letters written without their accent";
    case WarningKind::UnreadableDate:
      return "unreadable dates left out";
    case WarningKind::CutText:
      return "texts cut to 17 characters";
    case WarningKind::MissingRecord:
      return "pointers to missing records";
    case WarningKind::DuplicateRecord:
      return "records with a used cross-reference";
    case WarningKind::InconsistentLink:
      return "links given on one side only";
    case WarningKind::ExtraLink:
      return "links left out";
  }
  // The switch has no default, so a compiler can warn about a kind without a name; this line
  // serves values outside the enumerators.
  return "other";
}

void WarningLog::Add(WarningKind kind, int line, std::string message) {
  ++counts_[static_cast<std::size_t>(kind)];
  warnings_.push_back({kind, line, std::move(message)});
}

void WarningLog::Append(WarningLog&& other) {
  for (std::size_t k = 0; k < kWarningKindCount; ++k) counts_[k] += other.counts_[k];
  if (warnings_.empty()) {
    warnings_ = std::move(other.warnings_);
  } else {
    warnings_.insert(warnings_.end(), std::make_move_iterator(other.warnings_.begin()),
                     std::make_move_iterator(other.warnings_.end()));
  }
  // The counts were copied, not moved, so without this reset the other log would still count
  // warnings it has given away.
  other = WarningLog();
}

void WarningLog::ShiftLines(int by) {
  for (ImportWarning& warning : warnings_) {
    if (warning.line > 0) warning.line += by;
  }
}

std::string FormatWarning(const ImportWarning& warning) {
  // Escaping comes before the line prefix is added, so only text taken from the message is
  // changed.
  std::string message = EscapeControlBytes(warning.message);
  if (warning.line <= 0) return message;
  return "line " + std::to_string(warning.line) + ": " + message;
}

}  // namespace kinspan
