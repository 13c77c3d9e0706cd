/*
 * Checks the colour, pair and cursor translations against worked values; the functions only
 * compute, so no terminal is needed.
 */
#include "host/terminal_style.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(TerminalStyleTest, DosColoursMapToCursesColours) {
  const short expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int dos = 0; dos < 16; ++dos) EXPECT_EQ(CursesColour(dos), expected[dos]) << dos;
}

TEST(TerminalStyleTest, StylesPerColourMode) {
  Cell message{'x', 14, 4};  // yellow on red
  EXPECT_EQ(StyleOf(message, ColourMode::Sixteen), (CellStyle{4 * 16 + 14, false, false}));
  EXPECT_EQ(StyleOf(message, ColourMode::Eight), (CellStyle{4 * 8 + 6, true, false}));
  // Without colours the pair stays 0: foreground 14 shows as bold and the nonzero background as
  // reverse.
  EXPECT_EQ(StyleOf(message, ColourMode::None), (CellStyle{0, true, true}));
  EXPECT_EQ(StyleOf(Cell{' ', 0, 0}, ColourMode::Sixteen).pair, 0);

  short fg = 0;
  short bg = 0;
  // The way back from StyleOf: pair 78 splits into 78 % 16 = 14 and 78 / 16 = 4, which then become
  // curses colours.
  PairColours(4 * 16 + 14, ColourMode::Sixteen, &fg, &bg);
  EXPECT_EQ(fg, 11);  // curses bright yellow
  EXPECT_EQ(bg, 1);   // curses red
  PairColours(1 * 8 + 7, ColourMode::Eight, &fg, &bg);
  EXPECT_EQ(fg, 7);
  EXPECT_EQ(bg, 4);  // curses blue
  EXPECT_EQ(PairCount(ColourMode::Sixteen), 128);
  EXPECT_EQ(PairCount(ColourMode::Eight), 64);
}

TEST(TerminalStyleTest, CursorShapes) {
  EXPECT_EQ(CursorVisibility(CursorState{1, 1, true, 6, 7}), 1);
  EXPECT_EQ(CursorVisibility(CursorState{1, 1, true, 1, 7}), 2);
  EXPECT_EQ(CursorVisibility(CursorState{1, 1, true, 0, 7}), 2);
  EXPECT_EQ(CursorVisibility(CursorState{1, 1, false, 1, 7}), 0);
}

}  // namespace
}  // namespace kinspan
