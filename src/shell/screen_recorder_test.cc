/*
 * Checks that recording leaves the screen untouched and keeps only flowing lines. The same output
 * goes to a plain console and through a recorder, and the two screens are compared; the kept rows
 * are checked against a written list.
 */
#include "shell/screen_recorder.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/memory_console.h"

namespace kinspan {
namespace {

std::vector<std::string> Rows(const ScrollBack& back) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < back.size(); ++i) rows.push_back(back.Row(i));
  return rows;
}

// What a report does on the screen: a clear, the prompt put on row 25,
// the title at the top, lines, and a message on row 23 with no line end.
void WriteLikeAReport(Console& console) {
  console.Clear();
  console.Locate(25, 25);
  console.Write("Hit any key to quit");
  console.Locate(1, 1);
  console.WriteLine("Relatives of Ann SMITH");
  console.NewLine();
  console.Write("     2.  ");
  console.WriteLine("Tom SMITH");
  console.WriteLine(std::string(85, 'x'));
  console.SetColours(14, 4);
  console.Locate(23, 1);
  console.Write("Report file: disk full");
}

TEST(ScreenRecorderTest, KeepsTheLinesOfTheFlowAndPassesEverythingOn) {
  MemoryConsole plain;
  WriteLikeAReport(plain);

  MemoryConsole screen;
  ScrollBack back;
  ScreenRecorder recorder(screen, back);
  WriteLikeAReport(recorder);

  // The prompt is missing because Locate(1, 1) dropped it, and the last message because no line
  // end followed it. "     2.  " and "Tom SMITH" were written separately but make one row, while
  // the 85 x's become rows of 80 and 5.
  EXPECT_EQ(Rows(back),
            (std::vector<std::string>{"Relatives of Ann SMITH", "", "     2.  Tom SMITH",
                                      std::string(80, 'x'), "xxxxx"}));
  EXPECT_EQ(screen.screen(), plain.screen());
  EXPECT_EQ(recorder.Foreground(), 14);
  EXPECT_EQ(recorder.CursorRow(), plain.CursorRow());
}

TEST(ScreenRecorderTest, KeysAndTheSavedScreenAreTheOtherConsoles) {
  MemoryConsole screen;
  ScrollBack back;
  ScreenRecorder recorder(screen, back);
  // Keys are pushed to the inner console and read through the recorder, which shows that it has no
  // key queue of its own.
  screen.PushKeys({'a', 'b'});
  EXPECT_EQ(recorder.PollKey(), 'a');
  EXPECT_EQ(recorder.WaitKey(), 'b');
  ScreenBuffer saved;
  ASSERT_TRUE(recorder.SaveScreen(&saved));
  recorder.Write("changed");
  recorder.RestoreScreen(saved);
  EXPECT_EQ(screen.screen(), saved);
}

}  // namespace
}  // namespace kinspan
