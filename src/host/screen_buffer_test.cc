/*
 * Drives the 80-column, 25-row text screen and checks its cells and cursor after writing,
 * wrapping, scrolling and clearing, and in its 24-row form. The buffer tests build a fresh screen,
 * place the cursor with Locate and write from there, so none depends on state left by another. The
 * console test instead saves a screen, disturbs it and restores it, then writes one more glyph,
 * because a pending wrap shows itself only in where the next glyph lands.
 */
#include "host/screen_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "host/memory_console.h"

namespace kinspan {
namespace {

TEST(ScreenBufferTest, WritingAdvancesTheCursorAndKeepsColours) {
  ScreenBuffer screen;
  screen.SetColours(14, 4);
  screen.Locate(3, 10);
  screen.Write("SMITH");
  EXPECT_EQ(screen.Text(3, 10, 5), "SMITH");
  EXPECT_EQ(screen.cursor().row, 3);
  // Columns count from 1: five characters from column 10 fill 10 to 14 and leave the cursor on 15.
  EXPECT_EQ(screen.cursor().column, 15);
  EXPECT_EQ(screen.At(3, 10).foreground, 14);
  EXPECT_EQ(screen.At(3, 10).background, 4);
}

TEST(ScreenBufferTest, EightyCharactersThenLineEndMakeOneLine) {
  ScreenBuffer screen;
  screen.Locate(5, 1);
  screen.Write(std::string(80, 'x'));
  EXPECT_EQ(screen.cursor().row, 5);  // the wrap is pending
  // The line end uses up the pending wrap: the cursor goes from row 5 to 6, not 7, so a full-width
  // line leaves no blank row below it.
  screen.NewLine();
  EXPECT_EQ(screen.cursor().row, 6);
  EXPECT_EQ(screen.cursor().column, 1);
}

TEST(ScreenBufferTest, PendingWrapIsCarriedOutByTheNextCharacter) {
  ScreenBuffer screen;
  screen.Locate(5, 1);
  screen.Write(std::string(80, 'x') + "y");
  // The 81st character first carries out the wrap, lands on row 6, column 1, and leaves the cursor
  // on column 2.
  EXPECT_EQ(screen.At(6, 1).glyph, 'y');
  EXPECT_EQ(screen.cursor().column, 2);
}

TEST(ScreenBufferTest, RowTwentyFiveNeverScrolls) {
  ScreenBuffer screen;
  screen.Locate(1, 1);
  screen.Write("top");
  screen.Locate(25, 1);
  // Filling the last column of the last row is where a wrap could scroll the screen; row 1 must
  // keep its text.
  screen.Write(std::string(80, '\xB2'));
  EXPECT_EQ(screen.TrimmedRow(1), "top");
  EXPECT_EQ(screen.Row(25), std::string(80, '\xB2'));
}

TEST(ScreenBufferTest, LineEndOnRow24ScrollsRowsOneToTwentyFour) {
  ScreenBuffer screen;
  screen.Locate(25, 25);
  screen.Write("Hit any key to quit");
  screen.Locate(1, 1);
  for (int i = 1; i <= 30; ++i) {
    screen.Write("line " + std::to_string(i));
    screen.NewLine();
  }
  EXPECT_EQ(screen.TrimmedRow(1), "line 8");
  EXPECT_EQ(screen.TrimmedRow(23), "line 30");
  EXPECT_EQ(screen.TrimmedRow(24), "");
  EXPECT_EQ(screen.Text(25, 25, 19), "Hit any key to quit");
}

TEST(ScreenBufferTest, ControlBytesAreGlyphs) {
  ScreenBuffer screen;
  screen.Write(std::string("\x07\x0D\x0A\x1B", 4));
  // Bell, carriage return, line feed and escape take one cell apiece, so the cursor goes from
  // column 1 to 5 instead of obeying them.
  EXPECT_EQ(screen.cursor().column, 5);
  EXPECT_EQ(screen.At(1, 1).glyph, 7);
  EXPECT_EQ(screen.At(1, 4).glyph, 27);
}

TEST(ScreenBufferTest, ClearUsesTheCurrentColours) {
  ScreenBuffer screen;
  screen.SetColours(7, 1);
  screen.Write("abc");
  screen.Clear();
  // A cell that was never written also takes the colours, so clearing fills the whole screen and
  // not just the used part.
  EXPECT_EQ(screen.At(10, 10), (Cell{' ', 7, 1}));
  EXPECT_EQ(screen.cursor().row, 1);
  EXPECT_EQ(screen.cursor().column, 1);
}

// A screen whose rows 24 and 25 both hold text, the cursor on `cursorRow`.
ScreenBuffer BottomRowsScreen(int lastRow, int cursorRow) {
  ScreenBuffer screen;
  screen.Locate(23, 1);
  screen.Write("row 23");
  screen.Locate(24, 1);
  screen.Write("row 24");
  screen.Locate(25, 1);
  screen.Write("row 25");
  screen.SetShortScreenLastRow(lastRow);
  // This comes last because the writes above move the cursor.
  screen.Locate(cursorRow, 3);
  return screen;
}

TEST(ScreenBufferTest, ShortScreenShowsTheNamedRowLastAndMovesTheCursorWithIt) {
  struct Case {
    int lastRow;
    int cursorRow;
    const char* shownLast;
    int shownCursorRow;
    bool cursorVisible;
  };
  // With last row 25, row 24 is left out and row 25 is drawn in its place, so a cursor on 25 is
  // shown on 24. A cursor on the row left out is also reported on 24, but hidden. Row 23 is
  // unaffected.
  for (const Case& c : {Case{24, 24, "row 24", 24, true}, Case{24, 25, "row 24", 24, false},
                        Case{25, 25, "row 25", 24, true}, Case{25, 24, "row 25", 24, false},
                        Case{25, 23, "row 25", 23, true}}) {
    SCOPED_TRACE(testing::Message() << "last row " << c.lastRow << ", cursor " << c.cursorRow);
    const ScreenBuffer shown = BottomRowsScreen(c.lastRow, c.cursorRow).ShortScreen();
    EXPECT_EQ(shown.TrimmedRow(23), "row 23");
    EXPECT_EQ(shown.TrimmedRow(24), c.shownLast);
    EXPECT_EQ(shown.TrimmedRow(25), "");
    EXPECT_EQ(shown.cursor().row, c.shownCursorRow);
    EXPECT_EQ(shown.cursor().column, 3);
    EXPECT_EQ(shown.cursor().visible, c.cursorVisible);
  }
}

TEST(ScreenBufferTest, ClearPutsTheShortScreenBackToRow24) {
  ScreenBuffer screen;
  screen.SetShortScreenLastRow(25);
  screen.Clear();
  EXPECT_EQ(screen.shortScreenLastRow(), 24);
  screen.SetShortScreenLastRow(7);  // not a row either can leave out
  EXPECT_EQ(screen.shortScreenLastRow(), 24);
}

TEST(BufferedConsoleTest, RestoreScreenPutsBackEverythingSaved) {
  MemoryConsole console;
  console.SetColours(14, 4);
  console.Locate(5, 1);
  console.Write(std::string(80, 'x'));  // leaves the wrap pending
  console.SetCursorShape(1, 7);
  console.SetCursorVisible(false);
  console.SetShortScreenLastRow(25);
  ScreenBuffer saved;
  ASSERT_TRUE(console.SaveScreen(&saved));

  // Colours, cells, cursor position and visibility change here, and Clear also sets the short
  // screen's last row back to 24, so the restore has all of these to undo.
  console.SetColours(7, 1);
  console.Clear();
  console.Write("other");
  console.SetCursorVisible(true);
  console.RestoreScreen(saved);
  EXPECT_EQ(console.screen(), saved);
  EXPECT_EQ(console.screen().shortScreenLastRow(), 25);
  // The pending wrap came back with it: the next glyph opens row 6.
  console.Write("y");
  EXPECT_EQ(console.screen().At(6, 1).glyph, 'y');
  EXPECT_EQ(console.screen().At(6, 1).foreground, 14);
}

}  // namespace
}  // namespace kinspan
