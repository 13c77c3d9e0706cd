/*
 * Tests the report view in two layers: the scrolling arithmetic and the key line as plain
 * functions, then the whole view on a recording console. The screen tests script the keys
 * beforehand, run the view until Enter or Esc, and examine the copy of the screen kept at each
 * wait. The fixture's closing screen is the reference that must be back at the end.
 */
#include "shell/report_view.h"

#include <gtest/gtest.h>

#include "tests/support/recording_console.h"
#include "tests/support/screen_assertions.h"

namespace kinspan {
namespace {

// Row i of the report reads "Row i" counted from 1, so the text on the screen tells which index
// was drawn: "Row 15" is index 14.
ScrollBack Numbered(int rows) {
  ScrollBack back;
  for (int i = 1; i <= rows; ++i) back.AddLine("Row " + std::to_string(i));
  return back;
}

// The cases sit on both sides of each limit. From 70, a page down would reach 93 but stops at 77;
// from 10 or 23, a page up gives 0. With 24 rows there is exactly one step to scroll, so End gives
// 1.
TEST(ReportViewTest, ScrolledTopStaysWithinTheRows) {
  struct Case {
    std::size_t top;
    std::size_t rows;
    KeyCode key;
    std::size_t expected;
  } cases[] = {
      // 100 rows: the last page starts at row index 77.
      {77, 100, kKeyPageUp, 54},
      {54, 100, kKeyPageDown, 77},
      {70, 100, kKeyPageDown, 77},
      {10, 100, kKeyPageUp, 0},
      {23, 100, kKeyPageUp, 0},
      {77, 100, kKeyUp, 76},
      {0, 100, kKeyUp, 0},
      {76, 100, kKeyDown, 77},
      {77, 100, kKeyDown, 77},
      {40, 100, kKeyHome, 0},
      {40, 100, kKeyEnd, 77},
      {40, 100, 'x', 40},
      // No more than a page: the view never moves.
      {0, 5, kKeyPageDown, 0},
      {0, 23, kKeyDown, 0},
      {0, 23, kKeyEnd, 0},
      {0, 24, kKeyEnd, 1},
      {0, 0, kKeyEnd, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrolledTop(c.top, c.rows, c.key), c.expected)
        << "top " << c.top << " of " << c.rows << ", key " << c.key;
  }
}

TEST(ReportViewTest, KeyLineSaysHowToScrollLeaveAndWhere) {
  std::string line = ReportViewKeyLine(0, 250);
  ASSERT_EQ(line.size(), 80u);
  EXPECT_EQ(line.substr(0, 54), " PgUp PgDn \x18 \x19 Home End: scroll    Enter or Esc: back ");
  // The position ends one column short of the edge, so the piece from index 68 is its 11
  // characters and a blank.
  EXPECT_EQ(line.substr(68), "1-23 of 250 ");
  EXPECT_EQ(ReportViewKeyLine(0, 5).substr(71), "1-5 of 5 ");
  // The widest position still fits.
  EXPECT_EQ(ReportViewKeyLine(99977, 100000).substr(57), "99978-100000 of 100000 ");
}

class ReportViewScreenTest : public ::testing::Test {
 protected:
  // A closing screen with everything that must come back: text in two
  // colour pairs, a hidden block cursor, a wrap pending on row 24.
  ReportViewScreenTest() {
    console.SetColours(7, 1);
    console.Clear();
    console.WriteLine("Row 59");
    console.SetColours(14, 4);
    console.Locate(24, 1);
    // Exactly 80 characters fill the row up to its last column and leave the wrap waiting for the
    // next character.
    console.Write(std::string(80, '-'));
    console.SetCursorShape(1, 7);
    console.SetCursorVisible(false);
    // Taken last, so that it holds the cursor and the pending wrap as well as the cells.
    console.SaveScreen(&closing);
  }

  RecordingConsole console;
  ScreenBuffer closing;
};

TEST_F(ReportViewScreenTest, ScrollsThroughTheRowsAndPutsTheScreenBack) {
  ScrollBack back = Numbered(60);  // the last page is rows 38 to 60
  // The opening key is passed as an argument and is not in this script. Six keys therefore mean
  // six waits, and Esc has to be the last one or the view would ask for more.
  console.PushKeys({kKeyPageUp, kKeyDown, 'x', kKeyEnd, kKeyHome, kKeyEscape});
  ASSERT_TRUE(ShowReportView(console, back, kKeyPageUp));
  EXPECT_TRUE(console.scriptEmpty());
  const auto& waits = console.waits();
  ASSERT_EQ(waits.size(), 6u);
  // Each step is the screen seen while waiting for a key, so it shows the effect of the key
  // before. The tops run 37 - 23 = 14 from the opening PgUp, then 0, 1, 1 (the 'x' does nothing),
  // 37 and 0; the first row shown is one more than the top.
  struct Step {
    int firstRow;  // the row of the report on screen row 1
    std::string position;
  } steps[] = {{15, "15-37 of 60"}, {1, "1-23 of 60"},   {2, "2-24 of 60"},
               {2, "2-24 of 60"},   {38, "38-60 of 60"}, {1, "1-23 of 60"}};
  for (std::size_t i = 0; i < waits.size(); ++i) {
    const ScreenBuffer& screen = waits[i];
    int first = steps[i].firstRow;
    EXPECT_TRUE(RowIs(screen, 1, "Row " + std::to_string(first))) << i << ScreenDump(screen);
    EXPECT_TRUE(RowIs(screen, 23, "Row " + std::to_string(first + 22))) << i;
    EXPECT_TRUE(RowIs(screen, 24, "")) << i;
    EXPECT_TRUE(ScreenContains(screen, steps[i].position)) << i << ScreenDump(screen);
    for (int row = 1; row <= 24; ++row) EXPECT_TRUE(ColoursAre(screen, row, 1, 80, 7, 1)) << i;
    EXPECT_TRUE(ColoursAre(screen, 25, 1, 80, 14, 4)) << i;
    EXPECT_FALSE(screen.cursor().visible);
  }
  EXPECT_EQ(console.screen(), closing) << ScreenDump(console.screen());
  // The wrap that was pending is pending again.
  console.Write("y");
  EXPECT_TRUE(RowIs(console.screen(), 23, std::string(80, '-')));
  EXPECT_TRUE(RowIs(console.screen(), 24, "y"));
}

TEST_F(ReportViewScreenTest, FewerRowsThanAPageAndEnterToLeave) {
  ScrollBack back = Numbered(3);
  // All three rows fit, so PgUp leaves the top at 0, and both waits must show the same page.
  console.PushKeys({kKeyPageUp, kKeyEnter});
  ASSERT_TRUE(ShowReportView(console, back, kKeyHome));
  ASSERT_EQ(console.waits().size(), 2u);
  for (const ScreenBuffer& screen : console.waits()) {
    EXPECT_TRUE(RowIs(screen, 1, "Row 1"));
    EXPECT_TRUE(RowIs(screen, 3, "Row 3"));
    EXPECT_TRUE(RowIs(screen, 4, ""));
    EXPECT_TRUE(RowIs(screen, 23, ""));
    EXPECT_TRUE(ScreenContains(screen, "1-3 of 3"));
  }
  EXPECT_EQ(console.screen(), closing);
}

TEST_F(ReportViewScreenTest, NothingToShowDrawsNothing) {
  ScrollBack back;
  // No key is scripted, as the view must return before it waits for one.
  EXPECT_FALSE(ShowReportView(console, back, kKeyPageUp));
  EXPECT_TRUE(console.waits().empty());
  EXPECT_EQ(console.screen(), closing);
}

TEST_F(ReportViewScreenTest, AFullScrollBackShowsItsOldestAndNewestRows) {
  ScrollBack back;
  // The ScrollBack keeps 100000 rows, so the 10 added beyond that push out the oldest 10.
  for (int i = 1; i <= 100010; ++i) back.AddLine("Row " + std::to_string(i));
  console.PushKeys({kKeyHome, kKeyEscape});
  ASSERT_TRUE(ShowReportView(console, back, kKeyEnd));
  EXPECT_TRUE(RowIs(console.waits()[0], 23, "Row 100010"));
  // The position counts the rows kept, not the lines ever added: the bottom row reads "Row 100010"
  // but is number 100000.
  EXPECT_TRUE(ScreenContains(console.waits()[0], "99978-100000 of 100000"));
  EXPECT_TRUE(RowIs(console.waits()[1], 1, "Row 11"));  // the first ten are gone
}

}  // namespace
}  // namespace kinspan
