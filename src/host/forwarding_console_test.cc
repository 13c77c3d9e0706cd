/*
 * Checks the forwarding console against an in-memory one: calls go in through the wrapper, and
 * their effect is read from the inner console or back through the wrapper. The steps share one
 * screen and cursor, so later expectations depend on earlier calls.
 */
#include "host/forwarding_console.h"

#include <gtest/gtest.h>

#include "host/memory_console.h"

namespace kinspan {
namespace {

// Drives each member through the wrapper and reads its effect on the
// console behind it.
TEST(ForwardingConsoleTest, EveryCallReachesTheConsoleBehind) {
  MemoryConsole inner;
  ForwardingConsole console(inner);
  console.SetColours(14, 4);
  console.Locate(3, 5);
  console.Write("ab");
  EXPECT_EQ(inner.screen().Text(3, 5, 2), "ab");
  // Two characters written from column 5 leave the cursor at 7.
  EXPECT_EQ(console.CursorColumn(), 7);
  EXPECT_EQ(console.Foreground(), 14);
  EXPECT_EQ(console.Background(), 4);
  console.NewLine();
  EXPECT_EQ(console.CursorRow(), 4);
  console.SetCursorVisible(true);
  EXPECT_TRUE(console.CursorVisible());
  console.SetCursorShape(1, 7);
  EXPECT_EQ(inner.screen().cursor().startLine, 1);
  console.Beep();
  EXPECT_EQ(inner.beeps(), 1);
  console.Flush();
  EXPECT_EQ(inner.flushedScreens().size(), 1u);
  console.SetShortScreenLastRow(25);
  EXPECT_EQ(inner.screen().shortScreenLastRow(), 25);

  ScreenBuffer saved;
  ASSERT_TRUE(console.SaveScreen(&saved));
  // Wipes the text first, so that only the restore can bring it back.
  console.Clear();
  EXPECT_EQ(inner.screen().Text(3, 5, 2), "  ");
  console.RestoreScreen(saved);
  EXPECT_EQ(inner.screen().Text(3, 5, 2), "ab");

  // Queued on the inner console; the two ways of reading must take keys from that one queue in
  // order.
  inner.PushKeys({'x', 'y'});
  EXPECT_EQ(console.PollKey(), 'x');
  EXPECT_EQ(console.WaitKey(), 'y');
}

}  // namespace
}  // namespace kinspan
