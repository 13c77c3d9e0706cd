#ifndef KINSPAN_SEARCH_FIELD_EDITOR_H_
#define KINSPAN_SEARCH_FIELD_EDITOR_H_

#include <string>

#include "host/console.h"

namespace kinspan {

// How the editor tells the form where to go when a field is left.
inline constexpr int kExitNextField = 0;       // Enter, Tab
inline constexpr int kExitPreviousField = -2;  // Shift+Tab
inline constexpr int kExitFieldAbove = 1;      // Up
inline constexpr int kExitFieldBelow = -1;     // Down
inline constexpr int kExitSearch = 100;        // F1
inline constexpr int kExitLeave = -100;        // F2

// The state of one field being edited. `text` always holds exactly the
// field's current length in characters: Backspace and Delete leave a blank
// at the end rather than shortening it, and typing in insert mode grows it
// up to `maxWidth`.
struct FieldEditState {
  std::string text;
  std::string entryText;  // what Escape brings back
  int maxWidth = 0;
  int offset = 0;  // the cursor within the field; may stand just past the text
  bool insertMode = true;
  bool quickPrefix = false;  // Ctrl+Q seen; a lower-case y now blanks to the end
};

enum class EditOutcome { Continue, Beep, Exit };

FieldEditState StartFieldEdit(const std::string& text, int maxWidth);

// Applies one key; on Exit, *exitCode says how the field was left.
EditOutcome ApplyEditKey(FieldEditState& state, KeyCode key, int* exitCode);

// Edits `text` in place at the cursor position current on entry, until a
// key leaves the field; the text comes back without trailing blanks.
void EditField(Console& console, std::string& text, int& exitCode, int maxWidth);

}  // namespace kinspan

#endif  // KINSPAN_SEARCH_FIELD_EDITOR_H_
