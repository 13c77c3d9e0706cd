/*
 * Checks the difference between two screen frames for small edits, for changes of the cursor alone
 * and for a full redraw. The tests build two buffers that differ in a known way and examine the
 * returned update. The last one replays the update onto a plain array and expects the wanted
 * frame, starting both from a drawn frame and from nothing.
 */
#include "host/frame_diff.h"

#include <gtest/gtest.h>

#include <array>

namespace kinspan {
namespace {

TEST(FrameDiffTest, SameFramesNeedNothing) {
  ScreenBuffer screen;
  screen.Write("SMITH");
  ScreenBuffer copy = screen;
  EXPECT_TRUE(DiffFrames(&copy, screen).empty());
}

TEST(FrameDiffTest, OnlyChangedCellsAreSentInScreenOrder) {
  ScreenBuffer drawn;
  drawn.Locate(3, 10);
  drawn.Write("SMITH");
  // Copied after the first text is written, so only the edits that follow can differ.
  ScreenBuffer wanted = drawn;
  wanted.Locate(3, 11);
  wanted.Write("N");  // same glyph elsewhere stays, M -> N changes
  wanted.Locate(25, 80);
  wanted.SetColours(14, 4);
  wanted.Write("\xB2");
  wanted.Locate(3, 10);
  wanted.SetColours(7, 1);
  wanted.Write("S");  // same glyph, new colours
  FrameUpdate update = DiffFrames(&drawn, wanted);
  // The edit at row 25 was made before the one at column 10 yet comes last: the order is that of
  // the scan, not of the writes.
  EXPECT_EQ(update.cells, (std::vector<CellChange>{{3, 10, {'S', 7, 1}},
                                                   {3, 11, {'N', 7, 0}},
                                                   {25, 80, {0xB2, 14, 4}}}));
  EXPECT_TRUE(update.cursorChanged);
}

TEST(FrameDiffTest, CursorAloneIsAChange) {
  ScreenBuffer drawn;
  ScreenBuffer wanted;
  wanted.SetCursorShape(1, 7);
  FrameUpdate update = DiffFrames(&drawn, wanted);
  EXPECT_TRUE(update.cells.empty());
  EXPECT_TRUE(update.cursorChanged);
  // Taking the drawn frame over again undoes the new shape, which leaves visibility as the only
  // difference.
  wanted = drawn;
  wanted.SetCursorVisible(false);
  EXPECT_TRUE(DiffFrames(&drawn, wanted).cursorChanged);
}

TEST(FrameDiffTest, AppliedOverTheDrawnFrameGivesTheWantedOne) {
  ScreenBuffer drawn;
  drawn.SetColours(7, 1);
  drawn.Clear();
  drawn.Write("Kinspan");
  ScreenBuffer wanted;
  // Thirty lines are more than the screen has rows, so the wanted frame has also scrolled.
  for (int i = 0; i < 30; ++i) {
    wanted.Write("line " + std::to_string(i));
    wanted.NewLine();
  }

  const ScreenBuffer* froms[] = {&drawn, nullptr};
  for (const ScreenBuffer* from : froms) {
    // One spare row and column let the array be indexed from 1, as the screen is.
    std::array<std::array<Cell, kScreenColumns + 1>, kScreenRows + 1> terminal{};
    if (from != nullptr) {
      for (int r = 1; r <= kScreenRows; ++r) {
        for (int c = 1; c <= kScreenColumns; ++c) terminal[r][c] = drawn.At(r, c);
      }
    }
    for (const CellChange& change : DiffFrames(from, wanted).cells) {
      terminal[change.row][change.column] = change.cell;
    }
    for (int r = 1; r <= kScreenRows; ++r) {
      for (int c = 1; c <= kScreenColumns; ++c) ASSERT_EQ(terminal[r][c], wanted.At(r, c));
    }
  }
  EXPECT_EQ(DiffFrames(nullptr, wanted).cells.size(), std::size_t{kScreenRows * kScreenColumns});
}

}  // namespace
}  // namespace kinspan
