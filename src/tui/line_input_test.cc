/*
 * Drives the line editor with keys queued on an in-memory console, then compares the returned
 * text, the screen cells and the cursor. The keys are queued before the call because ReadLine
 * returns only after Enter, so each script for it has to end with one. ApplyLineKey is tested on a
 * bare LineEditState, without a console, which separates the editing rules from the redrawing. The
 * ReadNumber tests go through the same editor and add the prompt, the parsing and the repeated
 * question.
 */
#include "tui/line_input.h"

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
  // The prompt starts in column 25, which is index 24 of the row's string.
  EXPECT_EQ(console.screen().TrimmedRow(18).substr(24), "Location of PAF database: c:\\paf");
  EXPECT_EQ(console.CursorRow(), 19);
  EXPECT_EQ(console.CursorColumn(), 1);
}

TEST(ReadLineTest, TheCursorShowsWhileTheLineIsTypedAndIsPutBackAfter) {
  // Both starting states are tried, so that a ReadLine that merely left the cursor shown, or
  // hidden, would fail one of them.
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
  // The third Backspace meets an empty line and is ignored; it must not blank anything before the
  // place where the line began.
  console.PushKeys({kKeyBackspace, kKeyBackspace, kKeyBackspace, 'x', kKeyEnter});
  EXPECT_EQ(ReadLine(console), "x");
  EXPECT_EQ(console.screen().TrimmedRow(1), "x");
}

TEST(ReadLineTest, IgnoresExtendedAndControlKeysButKeepsHighBytes) {
  MemoryConsole console;
  // Codes 32 to 255 are text, so 0x82 and the top value 255 go in, while 1 lies below that range
  // and is dropped.
  console.PushKeys({'J', kKeyF1, kKeyUp, kKeyPageDown, kKeyTab, 1, 0x82, 255, kKeyEnter});
  EXPECT_EQ(ReadLine(console), "J\x82\xFF");
}

TEST(ReadLineTest, BackspaceFollowsTheEchoAcrossAWrapAndAScroll) {
  MemoryConsole console;
  console.Locate(24, 75);
  console.PushText("1234567");  // the 7 wraps, scrolling 1 to 6 up to row 23
  // The 7 is erased from row 24, then the 6 and the 5 from columns 80 and 79 of row 23, where the
  // scroll took them. The X therefore lands in column 79 and column 80 stays blank.
  console.PushKeys({kKeyBackspace, kKeyBackspace, kKeyBackspace, 'X', kKeyEnter});
  EXPECT_EQ(ReadLine(console), "1234X");
  EXPECT_EQ(console.screen().Text(23, 75, 6), "1234X ");
  EXPECT_EQ(console.screen().TrimmedRow(24), "");
}

TEST(ReadLineTest, ACharacterInColumnEightyIsErasedInPlace) {
  MemoryConsole console;
  console.Locate(5, 79);
  // The b fills column 80 and leaves the wrap pending. Backspace must blank it there, so that c
  // takes column 80 again and only d moves on to row 6.
  console.PushText("ab");
  console.PushKeys({kKeyBackspace, 'c', 'd', kKeyEnter});
  EXPECT_EQ(ReadLine(console), "acd");
  EXPECT_EQ(console.screen().Text(5, 79, 2), "ac");
  EXPECT_EQ(console.screen().TrimmedRow(6), "d");
}

TEST(ReadLineTest, StopsTakingCharactersAt255AndBeeps) {
  MemoryConsole console;
  // The 256th character finds the line full: it is dropped with the one beep, and Enter still ends
  // the line.
  console.PushText(std::string(256, 'z') + "\r");
  EXPECT_EQ(ReadLine(console), std::string(255, 'z'));
  EXPECT_EQ(console.beeps(), 1);
}

TEST(LineKeyTest, EditingKeysMoveAndEditWithinTheText) {
  struct Case {
    const char* text;
    std::size_t cursor;
    bool overtype;
    KeyCode key;
    const char* textAfter;
    std::size_t cursorAfter;
    LineKeyOutcome outcome;
  };
  using enum LineKeyOutcome;
  // The cursor stands before, inside and after a three-letter text, so the keys are tried at both
  // ends. An Ignored key leaves the text and the cursor as they were.
  const Case cases[] = {
      {"abc", 3, false, 'd', "abcd", 4, Changed},
      {"abc", 1, false, 'X', "aXbc", 2, Changed},
      {"abc", 1, true, 'X', "aXc", 2, Changed},
      {"abc", 3, true, 'd', "abcd", 4, Changed},  // overtype at the end adds
      {"abc", 1, false, kKeyBackspace, "bc", 0, Changed},
      {"abc", 0, false, kKeyBackspace, "abc", 0, Ignored},
      {"abc", 1, false, kKeyDelete, "ac", 1, Changed},
      {"abc", 3, false, kKeyDelete, "abc", 3, Ignored},
      {"abc", 2, false, kKeyLeft, "abc", 1, Changed},
      {"abc", 0, false, kKeyLeft, "abc", 0, Ignored},
      {"abc", 2, false, kKeyRight, "abc", 3, Changed},
      {"abc", 3, false, kKeyRight, "abc", 3, Ignored},
      {"abc", 2, false, kKeyHome, "abc", 0, Changed},
      {"abc", 1, false, kKeyEnd, "abc", 3, Changed},
      {"abc", 1, false, kKeyEscape, "", 0, Changed},
      {"abc", 1, false, kKeyEnter, "abc", 1, Done},
      {"abc", 1, false, kKeyF1, "abc", 1, Ignored},
      {"abc", 1, false, kKeyTab, "abc", 1, Ignored},
  };
  for (const Case& c : cases) {
    LineEditState state{c.text, c.cursor, c.overtype};
    EXPECT_EQ(ApplyLineKey(state, c.key), c.outcome) << c.text << " key " << c.key;
    EXPECT_EQ(state.text, c.textAfter) << c.text << " key " << c.key;
    EXPECT_EQ(state.cursor, c.cursorAfter) << c.text << " key " << c.key;
  }
  // Insert alters neither text nor cursor, yet must report Changed: ReadLine skips the cursor
  // shape update for any other outcome.
  LineEditState state{"ab", 1, false};
  EXPECT_EQ(ApplyLineKey(state, kKeyInsert), LineKeyOutcome::Changed);
  EXPECT_TRUE(state.overtype);
}

TEST(LineKeyTest, TheLineHoldsAt255ButOvertypeStillReplaces) {
  LineEditState full{std::string(255, 'z'), 10, false};
  EXPECT_EQ(ApplyLineKey(full, 'a'), LineKeyOutcome::Full);
  EXPECT_EQ(full.text, std::string(255, 'z'));
  full.overtype = true;
  EXPECT_EQ(ApplyLineKey(full, 'a'), LineKeyOutcome::Changed);
  EXPECT_EQ(full.text.size(), 255u);
  EXPECT_EQ(full.text[10], 'a');
  // At the end there is no character to replace, so overtype falls back to inserting, which would
  // make 256.
  full.cursor = 255;
  EXPECT_EQ(ApplyLineKey(full, 'a'), LineKeyOutcome::Full);
}

// An edited line leaves the screen, and the cursor after Enter, exactly as
// typing its final text straight would: mid-line edits redraw in place and
// follow the line's wraps and scrolls.
TEST(ReadLineTest, AnEditedLineLooksAsIfTypedStraight) {
  struct Case {
    int row;
    int column;
    std::vector<KeyCode> keys;
    const char* line;
  };
  const KeyCode L = kKeyLeft, H = kKeyHome, E = kKeyEnd, D = kKeyDelete, B = kKeyBackspace;
  // In the sixth case the 7 scrolls the line up, three Lefts reach the 5, and Backspace removes
  // the 4, leaving 123567. In overtype y and z then replace 5 and 6, giving 123yz7.
  const Case cases[] = {
      {18, 51, {'c', ':', '\\', 'p', 'f', L, 'a', E, 'x', B}, "c:\\paf"},
      {5, 75, {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', H, 'X'}, "Xabcdefgh"},
      {5, 75, {'a', 'b', 'c', 'd', 'e', 'f', 'g', H, D}, "bcdefg"},
      {5, 75, {'a', 'b', 'c', 'd', 'e', 'f', H}, "abcdef"},         // Enter mid-line, wrap pending
      {24, 75, {'1', '2', '3', '4', '5', '6', H, 'X'}, "X123456"},  // the insert scrolls
      {24, 75, {'1', '2', '3', '4', '5', '6', '7', L, L, L, B, kKeyInsert, 'y', 'z'}, "123yz7"},
      {10, 1, {'a', 'b', kKeyEscape, 'c'}, "c"},
  };
  for (const Case& c : cases) {
    MemoryConsole edited;
    edited.Locate(c.row, c.column);
    for (KeyCode key : c.keys) edited.PushKey(key);
    edited.PushKey(kKeyEnter);
    EXPECT_EQ(ReadLine(edited), c.line);

    // The reference is a second console that starts at the same spot and gets only the final text,
    // so no case has to spell out its expected screen.
    MemoryConsole straight;
    straight.Locate(c.row, c.column);
    straight.PushText(std::string(c.line) + "\r");
    // Asserted, not just expected, because a wrong reference line would make the comparisons below
    // meaningless.
    ASSERT_EQ(ReadLine(straight), c.line);
    // Every row is compared, so leftovers of erased characters and a scroll too many or too few
    // show up as well.
    for (int row = 1; row <= kScreenRows; ++row) {
      EXPECT_EQ(edited.screen().TrimmedRow(row), straight.screen().TrimmedRow(row))
          << c.line << " row " << row;
    }
    EXPECT_EQ(edited.CursorRow(), straight.CursorRow()) << c.line;
    EXPECT_EQ(edited.CursorColumn(), straight.CursorColumn()) << c.line;
  }
}

// Notes where the cursor stands, and its shape, at each wait for a key.
class CursorWatchingConsole : public MemoryConsole {
 public:
  struct Seen {
    int column;
    int startLine;
    bool operator==(const Seen&) const = default;
  };
  // Records before the key is taken, so each entry shows what the previous key left behind and the
  // first one shows the state at the start.
  KeyCode WaitKey() override {
    seen.push_back({CursorColumn(), screen().cursor().startLine});
    return MemoryConsole::WaitKey();
  }
  std::vector<Seen> seen;
};

TEST(ReadLineTest, TheCursorFollowsTheEditsAndIsABlockInOvertype) {
  CursorWatchingConsole console;
  console.SetCursorShape(6, 7);
  console.Locate(3, 10);
  console.PushText("ab");
  console.PushKeys({kKeyLeft, kKeyInsert, 'X', kKeyInsert, kKeyHome, kKeyEnter});
  EXPECT_EQ(ReadLine(console), "aX");
  using Seen = CursorWatchingConsole::Seen;
  // One entry for each of the eight keys. Left moves from column 12 to 11, Insert changes the
  // start line from 6 to 1, X overwrites the b and moves to 12, the second Insert restores 6, and
  // Home returns to 10.
  EXPECT_EQ(
      console.seen,
      (std::vector<Seen>{{10, 6}, {11, 6}, {12, 6}, {11, 6}, {11, 1}, {12, 1}, {12, 6}, {10, 6}}));
  EXPECT_EQ(console.screen().cursor().startLine, 6);
}

TEST(ReadLineTest, LeavingInOvertypeGivesTheThinCursorBack) {
  MemoryConsole console;
  console.SetCursorShape(6, 7);
  // No second Insert comes before Enter, so ReadLine itself has to restore the shape after its
  // loop.
  console.PushKeys({kKeyInsert, 'a', kKeyEnter});
  EXPECT_EQ(ReadLine(console), "a");
  EXPECT_EQ(console.screen().cursor().startLine, 6);
}

TEST(ReadNumberTest, ReadsWholeNumbers) {
  struct Case {
    const char* typed;
    std::int32_t number;
  };
  // The lowest value is written as a subtraction because C++ has no negative literals and
  // 2147483648 alone does not fit a 32-bit int.
  const Case cases[] = {
      {"42", 42},        {"  7  ", 7},      {"-15", -15},      {"+3", 3},
      {"", 0},           {"   ", 0},        {"007", 7},        {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    MemoryConsole console;
    console.PushText(std::string(c.typed) + "\r");
    EXPECT_EQ(ReadNumber(console, "Which RIN"), c.number) << c.typed;
    // Holds only if the first answer was accepted and its keys were used up, Enter included.
    EXPECT_TRUE(console.scriptEmpty());
  }
}

TEST(ReadNumberTest, RefusesWhatIsNotANumberAndAsksAgainBelow) {
  // Covers stray letters, a blank inside, signs without a proper number, a fraction, values one
  // past either int32 limit, and one too long even for 64 bits.
  const char* refused[] = {"12a", "a12", "1 2", "-", "+-1", "1.5", "2147483648", "-2147483649",
                           "99999999999999999999"};
  for (const char* typed : refused) {
    MemoryConsole console;
    console.Locate(17, 33);
    // The 5 is needed to end the call, since ReadNumber keeps asking until a line parses.
    console.PushText(std::string(typed) + "\r5\r");
    EXPECT_EQ(ReadNumber(console, "Which RIN"), 5) << typed;
    // Only the first question starts at column 33; the message and the second question follow line
    // ends and so start at column 1.
    EXPECT_EQ(console.screen().TrimmedRow(17), std::string(32, ' ') + "Which RIN? " + typed);
    EXPECT_EQ(console.screen().TrimmedRow(18), "Redo from start");
    EXPECT_EQ(console.screen().TrimmedRow(19), "Which RIN? 5");
    EXPECT_EQ(console.CursorRow(), 20);
  }
}

}  // namespace
}  // namespace kinspan
