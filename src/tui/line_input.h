#ifndef KINSPAN_TUI_LINE_INPUT_H_
#define KINSPAN_TUI_LINE_INPUT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "host/console.h"

namespace kinspan {

// A line being typed: its CP437 text, the cursor within it (0 to its
// length) and whether typing replaces the character at the cursor.
struct LineEditState {
  std::string text;
  std::size_t cursor = 0;
  bool overtype = false;
};

enum class LineKeyOutcome { Changed, Full, Ignored, Done };

// Applies one key: a character (32 to 255) goes in at the cursor (over
// the one there in overtype); Backspace and Delete take out the character
// before and at the cursor; Left, Right, Home and End move; Insert toggles
// overtype; Esc clears the line; Enter is Done. A character that would
// make the line longer than 255 is Full. Other keys are Ignored.
LineKeyOutcome ApplyLineKey(LineEditState& state, KeyCode key);

// One edited line of keyboard input at the cursor, as BASIC's line editor
// did it: typed characters are echoed, Enter ends the line and moves to
// the next one; the keys of ApplyLineKey edit it, and a full line beeps.
// The cursor shows while the line is typed and is as it was afterwards
// (a thin one again after overtype). Returns CP437 bytes.
std::string ReadLine(Console& console);

// A number asked for with `prompt` followed by "? ": the answer is read as
// one edited line; a line that is not a whole number is answered with
// "Redo from start" on the next line and the question is asked again
// there. An empty line gives 0.
std::int32_t ReadNumber(Console& console, std::string_view prompt);

}  // namespace kinspan

#endif  // KINSPAN_TUI_LINE_INPUT_H_
