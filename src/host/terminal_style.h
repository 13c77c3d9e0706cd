#ifndef KINSPAN_HOST_TERMINAL_STYLE_H_
#define KINSPAN_HOST_TERMINAL_STYLE_H_

#include "host/screen_buffer.h"

namespace kinspan {

// How many colours the terminal offers the program.
enum class ColourMode {
  Sixteen,  // 8 to 15 as curses colours 8 to 15
  Eight,    // 8 to 15 as bold forms of 0 to 7
  None,     // no colour: a coloured background shows reversed
};

// How a cell's colours are drawn: a curses colour pair and attributes.
struct CellStyle {
  short pair = 0;
  bool bold = false;
  bool reverse = false;
  bool operator==(const CellStyle&) const = default;
};

// The curses number of a DOS colour (0 to 15): DOS counts blue, green,
// cyan, red where curses counts red, green, yellow, blue.
short CursesColour(int dosColour);

// Pair numbers run background * colours + foreground, so pair 0 is black
// on black; the console sets the pairs up to match.
CellStyle StyleOf(const Cell& cell, ColourMode mode);

// Pairs needed for a mode, and the curses colours of pair `pair`.
int PairCount(ColourMode mode);
void PairColours(int pair, ColourMode mode, short* foreground, short* background);

// curs_set's argument for the cursor: 0 hidden, 1 thin, 2 block.
int CursorVisibility(const CursorState& cursor);

}  // namespace kinspan

#endif  // KINSPAN_HOST_TERMINAL_STYLE_H_
