/*
 * Sends events through ScreenSink to a console held in memory and checks the rows that result. One
 * test writes a short report over old text, the other more lines than the screen holds. Both begin
 * with a title, since that event clears the screen and sets the prompt.
 */
#include "output/screen_sink.h"

#include <gtest/gtest.h>

#include "host/memory_console.h"
#include "output/test_events.h"

namespace kinspan {
namespace {

TEST(ScreenSinkTest, TitlePromptAndLinesAsToday) {
  MemoryConsole console;
  // Row 10 lies below the seven rows this report fills, so only the title's clearing can remove
  // the old text.
  console.Locate(10, 10);
  console.Write("old text");
  ScreenSink screen(console);
  EXPECT_TRUE(screen.Emit(TitleEvent{1, Named("John", "SMITH"), "03-07-1991"}).ok());
  EXPECT_TRUE(screen.Emit(SectionHeadingEvent{"Children"}).ok());
  EXPECT_TRUE(screen.Emit(RelativeEvent{2, Named("Ann", "SMITH")}).ok());
  EXPECT_TRUE(screen.Emit(SectionSummaryEvent{"There are 1 Children"}).ok());
  const ScreenBuffer& rows = console.screen();
  EXPECT_EQ(rows.TrimmedRow(1), Blanks(22) + "Relatives of John SMITH  03-07-1991");
  EXPECT_EQ(rows.TrimmedRow(2), "");
  EXPECT_EQ(rows.TrimmedRow(3), Blanks(36) + "Children");
  EXPECT_EQ(rows.TrimmedRow(4), "");
  EXPECT_EQ(rows.TrimmedRow(5), "     2.  Ann SMITH");
  EXPECT_EQ(rows.TrimmedRow(6), "");
  EXPECT_EQ(rows.TrimmedRow(7), "There are 1 Children");
  EXPECT_EQ(rows.TrimmedRow(10), "");
  EXPECT_EQ(rows.TrimmedRow(25), Blanks(24) + "Hit any key to quit");
}

TEST(ScreenSinkTest, ScrollsBelowThePrompt) {
  MemoryConsole console;
  ScreenSink screen(console);
  EXPECT_TRUE(screen.Emit(TitleEvent{1, Named("John", "SMITH"), "03-07-1991"}).ok());
  for (int rin = 1; rin <= 30; ++rin) EXPECT_TRUE(screen.Emit(RelativeEvent{rin, {"X", 0, 0}}).ok());
  EXPECT_EQ(console.screen().TrimmedRow(24), "");
  EXPECT_EQ(console.screen().TrimmedRow(23), "    30.  X");
  // The title and 30 relatives make 31 lines for 23 visible rows, so the title and RINs 1 to 7
  // have scrolled off.
  EXPECT_EQ(console.screen().TrimmedRow(1), "     8.  X");
  EXPECT_EQ(console.screen().TrimmedRow(25), Blanks(24) + "Hit any key to quit");
  // A terminal of 24 rows shows the newest line and the prompt below it.
  const ScreenBuffer shortScreen = console.screen().ShortScreen();
  EXPECT_EQ(shortScreen.TrimmedRow(23), "    30.  X");
  EXPECT_EQ(shortScreen.TrimmedRow(24), Blanks(24) + "Hit any key to quit");
}

}  // namespace
}  // namespace kinspan
