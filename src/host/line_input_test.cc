/*
 * Drives the line and number readers with scripted keys on a console held in memory, then checks
 * the returned value, the screen and the cursor. Each script must hold enough keys to finish the
 * call, because a wait on an empty script throws. The harder cases concern Backspace, which has to
 * find a character again after its echo has wrapped or scrolled.
 */
#include "host/line_input.h"

#include <gtest/gtest.h>

#include <string>

#include "host/memory_console.h"

namespace kinspan {
namespace {

TEST(ReadLineTest, EchoesTheLineAndEndsWithALineEnd) {
  MemoryConsole console;
  console.Locate(18, 25);
  console.Write("Location of PAF database: ");
  console.PushText("c:\\paf\r");
  EXPECT_EQ(ReadLine(console), "c:\\paf");
  // Column 25 is index 24 of the row, so this skips the blanks to the left of the prompt.
  EXPECT_EQ(console.screen().TrimmedRow(18).substr(24), "Location of PAF database: c:\\paf");
  EXPECT_EQ(console.CursorRow(), 19);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST(ReadLineTest, TheCursorShowsWhileTheLineIsTypedAndIsPutBackAfter) {
  for (bool visibleBefore : {false, true}) {
    MemoryConsole console;
    console.SetCursorVisible(visibleBefore);
    console.PushText("12\r");
    EXPECT_EQ(ReadLine(console), "12");
    EXPECT_EQ(console.hiddenCursorWaits(), 0) << visibleBefore;
    EXPECT_EQ(console.screen().cursor().visible, visibleBefore);
  }
}

TEST(ReadLineTest, BackspaceTakesTheLastCharacterBackOnScreenToo) {
  MemoryConsole console;
  console.PushText("ab");
  // The third Backspace meets an empty line and must do nothing.
  console.PushKeys({kKeyBackspace, kKeyBackspace, kKeyBackspace, 'x', kKeyEnter});
  EXPECT_EQ(ReadLine(console), "x");
  EXPECT_EQ(console.screen().TrimmedRow(1), "x");
}

TEST(ReadLineTest, IgnoresExtendedAndControlKeysButKeepsHighBytes) {
  MemoryConsole console;
  // Escape and Tab lie below 32 and the extended keys above 255, so they are dropped; 0x82 and 255
  // are within the range kept as characters.
  console.PushKeys({'J', kKeyF1, kKeyLeft, kKeyEscape, kKeyTab, 0x82, 255, kKeyEnter});
  EXPECT_EQ(ReadLine(console), "J\x82\xFF");
}

TEST(ReadLineTest, BackspaceFollowsTheEchoAcrossAWrapAndAScroll) {
  MemoryConsole console;
  // The digits 1 to 6 fill columns 75 to 80, and the 7 lands in column 1 after the scroll. The
  // Backspaces take 7, 6 and 5 back, the last two on row 23, so X goes to column 79 there.
  console.Locate(24, 75);
  console.PushText("1234567");  // the 7 wraps, scrolling 1 to 6 up to row 23
  console.PushKeys({kKeyBackspace, kKeyBackspace, kKeyBackspace, 'X', kKeyEnter});
  EXPECT_EQ(ReadLine(console), "1234X");
  EXPECT_EQ(console.screen().Text(23, 75, 6), "1234X ");
  EXPECT_EQ(console.screen().TrimmedRow(24), "");
}

TEST(ReadLineTest, ACharacterInColumnEightyIsErasedInPlace) {
  MemoryConsole console;
  // The b fills column 80 with the wrap still pending, so it is blanked there; c takes its place
  // and d wraps to row 6.
  console.Locate(5, 79);
  console.PushText("ab");
  console.PushKeys({kKeyBackspace, 'c', 'd', kKeyEnter});
  EXPECT_EQ(ReadLine(console), "acd");
  EXPECT_EQ(console.screen().Text(5, 79, 2), "ac");
  EXPECT_EQ(console.screen().TrimmedRow(6), "d");
}

TEST(ReadLineTest, StopsTakingCharactersAt255AndBeeps) {
  MemoryConsole console;
  // The 256th character is refused with the one beep, while Enter still ends the line.
  console.PushText(std::string(256, 'z') + "\r");
  EXPECT_EQ(ReadLine(console), std::string(255, 'z'));
  EXPECT_EQ(console.beeps(), 1);
}

TEST(ReadNumberTest, ReadsWholeNumbers) {
  struct Case {
    const char* typed;
    std::int32_t number;
  };
  // The lowest value is written as a subtraction because the literal 2147483648 does not fit an
  // int.
  const Case cases[] = {
      {"42", 42},        {"  7  ", 7},      {"-15", -15},      {"+3", 3},
      {"", 0},           {"   ", 0},        {"007", 7},        {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    MemoryConsole console;
    console.PushText(std::string(c.typed) + "\r");
    EXPECT_EQ(ReadNumber(console, "Which RIN"), c.number) << c.typed;
    EXPECT_TRUE(console.scriptEmpty());
  }
}

TEST(ReadNumberTest, RefusesWhatIsNotANumberAndAsksAgainBelow) {
  // Among these are the values one past either end of the int32 range and one too long even for 64
  // bits.
  const char* refused[] = {"12a", "a12", "1 2", "-", "+-1", "1.5", "2147483648", "-2147483649",
                           "99999999999999999999"};
  for (const char* typed : refused) {
    MemoryConsole console;
    console.Locate(17, 33);
    // The 5 answers the second question; without it the repeated wait would run out of keys and
    // throw.
    console.PushText(std::string(typed) + "\r5\r");
    EXPECT_EQ(ReadNumber(console, "Which RIN"), 5) << typed;
    EXPECT_EQ(console.screen().TrimmedRow(17), std::string(32, ' ') + "Which RIN? " + typed);
    EXPECT_EQ(console.screen().TrimmedRow(18), "Redo from start");
    EXPECT_EQ(console.screen().TrimmedRow(19), "Which RIN? 5");
    // Rows 17 to 19 hold the refused answer, the message and the new question, so Enter leaves the
    // cursor on row 20.
    EXPECT_EQ(console.CursorRow(), 20);
  }
}

}  // namespace
}  // namespace kinspan
