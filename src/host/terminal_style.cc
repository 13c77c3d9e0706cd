/*
 * Turns DOS cell colours and cursor shapes into the numbers and attributes curses takes. StyleOf
 * picks a pair number and PairColours says what that number shows, so the two must keep the same
 * layout.
 */
#include "host/terminal_style.h"

namespace kinspan {

namespace {

int ColoursIn(ColourMode mode) { return mode == ColourMode::Sixteen ? 16 : 8; }

}  // namespace

short CursesColour(int dosColour) {
  static constexpr short kDark[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  // The low three bits are reordered and the bright bit is kept: 14 gives kDark[6] + 8 = 11.
  return static_cast<short>(kDark[dosColour & 7] + (dosColour & 8));
}

CellStyle StyleOf(const Cell& cell, ColourMode mode) {
  CellStyle style;
  bool bright = cell.foreground >= 8;
  switch (mode) {
    case ColourMode::Sixteen:
      style.pair = static_cast<short>(cell.background * 16 + cell.foreground);
      break;
    case ColourMode::Eight:
      // Yellow on red, 14 on 4, gives pair 4 * 8 + 6 = 38, with the brightness left to bold.
      style.pair = static_cast<short>(cell.background * 8 + (cell.foreground & 7));
      style.bold = bright;
      break;
    case ColourMode::None:
      style.bold = bright;
      style.reverse = cell.background != 0;
      break;
  }
  return style;
}

int PairCount(ColourMode mode) {
  // Eight backgrounds times the foregrounds of the mode.
  return mode == ColourMode::None ? 0 : 8 * ColoursIn(mode);
}

void PairColours(int pair, ColourMode mode, short* foreground, short* background) {
  int colours = ColoursIn(mode);
  *foreground = CursesColour(pair % colours);
  *background = CursesColour(pair / colours);
}

int CursorVisibility(const CursorState& cursor) {
  if (!cursor.visible) return 0;
  // 6-7 is the thin line, 1-7 or 0-7 the block; more than three scan
  // lines (or a start below the end, which wraps) reads as a block.
  bool block = cursor.startLine > cursor.endLine || cursor.endLine - cursor.startLine >= 3;
  return block ? 2 : 1;
}

}  // namespace kinspan
