#ifndef KINSPAN_TUI_MESSAGE_ROW_H_
#define KINSPAN_TUI_MESSAGE_ROW_H_

#include <string>
#include <string_view>

#include "host/colours.h"
#include "host/console.h"

namespace kinspan {

// The row of the one-line messages that wait for a key.
inline constexpr int kMessageRow = 23;

// How a message on the message row is drawn and taken away again.
struct MessageRowStyle {
  ColourPair message;   // the message's colours
  ColourPair normal;    // set once the message is written, and the blanks' colours
  int blankBefore = 0;  // columns blanked before the message is written
  int blankAfter = 0;   // columns blanked after the key; 0: as many as the message took
};

// The text cut to one screen row. A longer text keeps its end, where the
// reason for a failure stands, after "...".
std::string FitToRow(std::string_view text);

// Writes the text, cut by FitToRow, at column 1 of the message row, waits
// for any key, then blanks the row's first columns. Writes no line end, so
// nothing scrolls.
void ShowRowMessage(Console& console, std::string_view text, const MessageRowStyle& style);

}  // namespace kinspan

#endif  // KINSPAN_TUI_MESSAGE_ROW_H_
