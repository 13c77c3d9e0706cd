/*
 * Draws the title screen once on a console in memory and reads the cells back, covering the shade,
 * the blank last row, the title and the notice, and the colours left current.
 */
#include "shell/backdrop.h"

#include <gtest/gtest.h>

#include "host/memory_console.h"
#include "tests/support/screen_assertions.h"

namespace kinspan {
namespace {

TEST(TitleScreenTest, ShadedRowsTitleAndNotice) {
  MemoryConsole console;
  // Other colours and a cursor in the last cell, so the drawing must set both for itself.
  console.SetColours(15, 4);
  console.Locate(25, 80);
  ShowTitleScreen(console);
  const ScreenBuffer& screen = console.screen();

  const std::string shade(80, '\xB2');
  // Rows 6 to 9 and 20 to 22 carry text, so they are left out here.
  for (int row : {1, 2, 5, 10, 19, 23, 24}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen.Row(row), shade);
    EXPECT_TRUE(ColoursAre(screen, row, 1, 80, 7, 0));
  }
  // Row 25 blank, and nothing scrolled away.
  EXPECT_EQ(screen.Row(25), std::string(80, ' '));
  EXPECT_TRUE(ColoursAre(screen, 25, 1, 80, 7, 0));

  struct Placed {
    int row;
    int column;
    std::string text;
  };
  const Placed title[] = {{6, 33, " * Kinspan * "},
                          {7, 31, " *     for     * "},
                          {8, 25, " Personal Ancestral File (tm) "},
                          {9, 31, " * Version 1.2 * "}};
  for (const Placed& line : title) {
    EXPECT_TRUE(TextIs(screen, line.row, line.column, line.text));
    EXPECT_TRUE(
        ColoursAre(screen, line.row, line.column, static_cast<int>(line.text.size()), 14, 0));
    // The shade goes on on either side.
    EXPECT_EQ(screen.At(line.row, line.column - 1).glyph, 0xB2);
    EXPECT_EQ(screen.At(line.row, line.column + static_cast<int>(line.text.size())).glyph, 0xB2);
  }
  // The notice starts at columns 12, 21 and 16 and keeps within its row.
  for (auto [row, column] : {std::pair{20, 12}, std::pair{21, 21}, std::pair{22, 16}}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(screen.At(row, column - 1).glyph, 0xB2);
    EXPECT_NE(screen.At(row, column).glyph, 0xB2);
    // The longest line has 57 characters from column 12 and ends at column 68, so shade must still
    // stand at column 80.
    EXPECT_EQ(screen.At(row, 80).glyph, 0xB2);
  }
  EXPECT_TRUE(ScreenContains(screen, "registered trademarks"));
  EXPECT_EQ(console.Foreground(), 7);
  EXPECT_EQ(console.Background(), 0);
}

}  // namespace
}  // namespace kinspan
