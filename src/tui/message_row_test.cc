/*
 * Checks the cutting of long messages alone, then the whole show, wait and blank cycle on a
 * console that keeps the screen as it stood at each wait. Those snapshots matter because the
 * message is already gone when ShowRowMessage returns.
 */
#include "tui/message_row.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/recording_console.h"

namespace kinspan {
namespace {

TEST(FitToRowTest, ALongTextKeepsItsEnd) {
  const std::string reason = ": No space left on device";
  // Path and reason make 83 + 25 = 108 characters, so the cut keeps the last 52 of the path and
  // the whole reason.
  const std::string path = "C:\\" + std::string(70, 'D') + "\\PRINT.DAT";
  struct Case {
    std::string text;
    std::string fitted;
  } cases[] = {
      {"", ""},
      {"Disk full", "Disk full"},
      {std::string(80, 'x'), std::string(80, 'x')},
      {std::string(81, 'x'), "..." + std::string(77, 'x')},
      {path + reason, "..." + (path + reason).substr((path + reason).size() - 77)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitToRow(c.text), c.fitted) << c.text;
    EXPECT_LE(FitToRow(c.text).size(), 80u);
  }
  EXPECT_TRUE(FitToRow(path + reason).ends_with(reason));
}

struct ShowRowMessageTest : ::testing::Test {
  // The # signs reveal which cells of the row were touched, and the text on row 24 would move if
  // anything scrolled. The queued key ends the wait.
  void SetUp() override {
    console.Locate(kMessageRow, 1);
    console.Write(std::string(80, '#'));
    console.Locate(24, 1);
    console.Write("row 24");
    console.SetColours(2, 3);
    console.PushKey('x');
  }
  const ScreenBuffer& Waiting() const { return console.waits().at(0); }

  RecordingConsole console;
};

TEST_F(ShowRowMessageTest, TheMessageWaitsInItsColoursAndIsBlankedAfterTheKey) {
  // The text is 23 characters long, so the # in column 24 must survive both the message and the
  // blanks.
  ShowRowMessage(console, "Disk full.  Hit <Enter>", {kMessageColours, kNormalColours, 0, 0});
  EXPECT_EQ(Waiting().Text(kMessageRow, 1, 24), "Disk full.  Hit <Enter>#");
  EXPECT_EQ(Waiting().At(kMessageRow, 1).foreground, 14);
  EXPECT_EQ(Waiting().At(kMessageRow, 1).background, 4);
  // As many blanks as the message took, in the normal colours, which stay.
  EXPECT_EQ(console.screen().Text(kMessageRow, 1, 24), std::string(23, ' ') + "#");
  EXPECT_EQ(console.screen().At(kMessageRow, 23).background, 1);
  EXPECT_EQ(console.Foreground(), 7);
  EXPECT_EQ(console.Background(), 1);
  EXPECT_EQ(console.CursorColumn(), 24);
  EXPECT_TRUE(console.scriptEmpty());
}

TEST_F(ShowRowMessageTest, BlanksBeforeAndAfterAreTheStylesWidths) {
  // The 60 blanks come first and Gone. overwrites five of them; the 29 after the key cover the
  // message, and the cursor stops in column 30.
  ShowRowMessage(console, "Gone.", {kMessageColours, kNormalColours, 60, 29});
  EXPECT_EQ(Waiting().Text(kMessageRow, 1, 61), "Gone." + std::string(55, ' ') + "#");
  EXPECT_EQ(Waiting().At(kMessageRow, 60).background, 1);
  EXPECT_EQ(console.screen().Text(kMessageRow, 1, 61), std::string(60, ' ') + "#");
  EXPECT_EQ(console.CursorColumn(), 30);
}

TEST_F(ShowRowMessageTest, ALongMessageKeepsItsReasonOnItsOwnRow) {
  const std::string message = std::string(100, 'p') + ": disk full.  Hit <Enter>";
  // A full 80 columns is the edge case: one character more would spill onto row 24.
  ShowRowMessage(console, message, {kMessageColours, kNormalColours, 80, 80});
  EXPECT_EQ(Waiting().Row(kMessageRow), FitToRow(message));
  EXPECT_EQ(Waiting().TrimmedRow(24), "row 24");
  EXPECT_EQ(console.screen().TrimmedRow(kMessageRow), "");
  EXPECT_EQ(console.screen().TrimmedRow(24), "row 24");
}

}  // namespace
}  // namespace kinspan
