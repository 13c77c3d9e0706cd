/*
 * Checks ShowWindow and the key functions against an in-memory console: keys are queued
 * beforehand, the call runs to its end, and the test then looks at the screen, the colours, the
 * cursor or the returned selection. MenuSpec and LocationItems supply a menu of five items, 35
 * characters each, whose box at top 11, left 20 is shared by several tests. A menu returns only
 * once it is answered, so its script has to end in a key that chooses or escapes. The fixed rows
 * and columns in the expectations follow from that geometry.
 */
#include "shell/window.h"

#include <gtest/gtest.h>

#include "host/fatal_error.h"
#include "tests/support/recording_console.h"
#include "tests/support/screen_assertions.h"

namespace kinspan {
namespace {

// The colours of the program's menus.
WindowSpec MenuSpec(std::int16_t top, std::int16_t left) {
  WindowSpec spec;
  spec.mode = kWindowMenu;
  spec.edge = 2;
  spec.top = top;
  spec.left = left;
  spec.frameFg = 14;
  spec.frameBg = 7;
  spec.itemFg = 0;
  spec.itemBg = 7;
  spec.highlightFg = 15;
  spec.highlightBg = 0;
  spec.titleFg = 14;
  spec.titleBg = 7;
  spec.footerFg = 14;
  spec.footerBg = 7;
  spec.selected = 1;
  return spec;
}

// Trailing blanks give the items one common length, which sets the box width; a text longer than
// `width` would be cut.
std::string Padded(std::string text, std::size_t width = 35) {
  text.resize(width, ' ');
  return text;
}

// The last item starts with 0, so its hot key differs from its position: '0' chooses item 5.
std::vector<std::string> LocationItems() {
  return {Padded("1.  A:"), Padded("2.  B:"), Padded("3.  C:\\PAF\\DATA"), Padded("4.  Other"),
          Padded("0.  Return to System")};
}

const std::string kFooter = std::string(" <Character> ") + "\x18 \x19 or \x11\xC4\xD9";
const std::string kTitle = " Where is the PAF database located? ";

// Runs one menu with the given keys and returns its result.
std::int16_t Choose(const std::vector<std::string>& items, std::initializer_list<KeyCode> keys,
                    std::int16_t selected = 1) {
  MemoryConsole console;
  console.PushKeys(keys);
  WindowSpec spec = MenuSpec(11, 20);
  spec.selected = selected;
  ShowWindow(console, spec, items, "", "");
  // An empty script proves that the menu took each key, and did not return before the last one.
  EXPECT_TRUE(console.scriptEmpty());
  return spec.selected;
}

// The box follows from five items of 35 characters: bottom = 11 + 5 + 1 = 17, right = 20 + 35 + 3
// = 58. The title of 36 characters starts at (20 + 58 + 1 - 36) / 2 = 21, rounded down, and the
// footer of 23 at 56 / 2 = 28.
TEST(ShowWindowTest, ProgramMenuGeometry) {
  MemoryConsole console;
  console.PushKey(kKeyEnter);
  WindowSpec spec = MenuSpec(11, 20);
  ShowWindow(console, spec, LocationItems(), kTitle, kFooter);
  const ScreenBuffer& screen = console.screen();

  // Columns 20 to 58, rows 11 to 17.
  EXPECT_TRUE(FrameIs(screen, 11, 20, 17, 58, kDoubleLineFrame));
  EXPECT_TRUE(TextIs(screen, 11, 21, kTitle));
  EXPECT_TRUE(TextIs(screen, 17, 28, kFooter));
  EXPECT_TRUE(ColoursAre(screen, 11, 21, 36, 14, 7));
  EXPECT_TRUE(ColoursAre(screen, 17, 28, 23, 14, 7));
  // An item line: frame, blank, the item, blank, frame.
  EXPECT_TRUE(TextIs(screen, 14, 20, "\xBA " + Padded("3.  C:\\PAF\\DATA") + " \xBA"));
  EXPECT_TRUE(ColoursAre(screen, 14, 20, 1, 14, 7));
  // 37 columns: the item's 35 and the blank on each side, all in item colours. Row 14 holds item
  // 3, which is not highlighted.
  EXPECT_TRUE(ColoursAre(screen, 14, 21, 37, 0, 7));
  // Item 1 is current: highlighted from left + 2, the item's width.
  EXPECT_TRUE(ColoursAre(screen, 12, 22, 35, 15, 0));
  EXPECT_TRUE(ColoursAre(screen, 12, 21, 1, 0, 7));
  EXPECT_TRUE(ColoursAre(screen, 12, 57, 1, 0, 7));
  // Nothing drawn outside the window.
  EXPECT_EQ(screen.At(11, 19).glyph, ' ');
  EXPECT_EQ(screen.At(18, 20).glyph, ' ');
}

TEST(ShowWindowTest, FrameGlyphsOfEachEdge) {
  struct Case {
    std::int16_t edge;
    FrameGlyphSet glyphs;
  };
  for (const Case& c : {Case{0, {' ', ' ', ' ', ' ', ' ', ' '}}, Case{1, kSingleLineFrame},
                        Case{2, kDoubleLineFrame}}) {
    SCOPED_TRACE(c.edge);
    MemoryConsole console;
    console.Clear();
    WindowSpec spec = MenuSpec(2, 3);
    spec.mode = kWindowShowOnly;
    spec.edge = c.edge;
    ShowWindow(console, spec, {"ab", "c"}, "", "");
    // The longest item has 2 characters, so right = 3 + 2 + 3 = 8 and bottom = 2 + 2 + 1 = 5. The
    // shorter "c" must be padded to the same width.
    EXPECT_TRUE(FrameIs(console.screen(), 2, 3, 5, 8, c.glyphs));
    EXPECT_TRUE(TextIs(console.screen(), 3, 4, " ab "));
    EXPECT_TRUE(TextIs(console.screen(), 4, 4, " c  "));
    EXPECT_EQ(spec.selected, 0);
  }
}

TEST(ShowWindowTest, ArrowsMoveAndClampEnterChooses) {
  EXPECT_EQ(Choose(LocationItems(), {kKeyUp, kKeyEnter}), 1);
  EXPECT_EQ(Choose(LocationItems(), {kKeyDown, kKeyDown, kKeyEnter}), 3);
  // Four of the six downs reach item 5 and the other two must have no effect, so one up lands on
  // 4. A position that ran past the end would give a different result.
  EXPECT_EQ(Choose(LocationItems(),
                   {kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyUp, kKeyEnter}),
            4);
  EXPECT_EQ(Choose(LocationItems(), {kKeyEscape}), kMenuEscape);
}

TEST(ShowWindowTest, ArrowMovesTheHighlightWithoutChoosing) {
  RecordingConsole console;
  console.PushKeys({kKeyDown, kKeyEnter});
  WindowSpec spec = MenuSpec(11, 20);
  ShowWindow(console, spec, LocationItems(), "", "");
  // The count must hold before the second entry is read, hence ASSERT. That entry is the screen as
  // it stood when the menu waited for Enter, with the down arrow already handled.
  ASSERT_EQ(console.waits().size(), 2u);
  const ScreenBuffer& afterDown = console.waits()[1];
  EXPECT_TRUE(ColoursAre(afterDown, 12, 22, 35, 0, 7));
  EXPECT_TRUE(ColoursAre(afterDown, 13, 22, 35, 15, 0));
  EXPECT_EQ(spec.selected, 2);
}

TEST(ShowWindowTest, HotKeysChooseAtOnce) {
  std::vector<std::string> printer = {"0.  Proceed to print", "1.  Compressed (toggle)",
                                      "S.  Save configuration"};
  EXPECT_EQ(Choose(printer, {'s'}), 3);
  EXPECT_EQ(Choose(printer, {'S'}), 3);
  EXPECT_EQ(Choose(printer, {'1'}), 2);
  // The result is the item's position, not the digit typed.
  EXPECT_EQ(Choose(LocationItems(), {'0'}), 5);
  // Keys that are no item's hot key are passed over.
  EXPECT_EQ(Choose(LocationItems(), {'9', 'x', '3'}), 3);
  // A later item that begins with a taken character gets its next free one;
  // leading blanks are not part of the text.
  EXPECT_EQ(Choose({"Apple", "Avocado"}, {'v'}), 2);
  EXPECT_EQ(Choose({"Apple", "Avocado"}, {'a'}), 1);
  EXPECT_EQ(Choose({"  apple", "  avocado"}, {'V'}), 2);
}

TEST(ShowWindowTest, HotKeyHighlightsItsItem) {
  MemoryConsole console;
  console.PushKey('4');
  WindowSpec spec = MenuSpec(11, 20);
  ShowWindow(console, spec, LocationItems(), "", "");
  EXPECT_EQ(spec.selected, 4);
  // Item 4 is on row 11 + 4 = 15. The highlight must move there although the hot key ends the menu
  // at once, and item 1 on row 12 must be back in item colours.
  EXPECT_TRUE(ColoursAre(console.screen(), 15, 22, 35, 15, 0));
  EXPECT_TRUE(ColoursAre(console.screen(), 12, 22, 35, 0, 7));
}

TEST(ShowWindowTest, OtherExtendedKeysAreIgnored) {
  // Enter answers with item 1, so none of the keys before it moved or chose anything. 255 is the
  // first value beyond the range tried as hot keys.
  EXPECT_EQ(Choose(LocationItems(), {kKeyF1, kKeyLeft, kKeyPageDown, kKeyDelete, 255, kKeyEnter}),
            1);
  // 0x3100 is the scan code of N: its low byte must not count as a hot key.
  EXPECT_EQ(Choose(LocationItems(), {0x3100, kKeyDown, kKeyEnter}), 2);
}

TEST(ShowWindowTest, SelectedOutOfRangeStartsOnItemOne) {
  // 0 and 6 lie just outside the five items; the other values are a plain negative and the limits
  // of the 16-bit field.
  for (std::int16_t selected : {0, -1, -32768, 6, 32767}) {
    SCOPED_TRACE(selected);
    EXPECT_EQ(Choose(LocationItems(), {kKeyEnter}, selected), 1);
  }
  // The last item is still a valid start, and a start within range is where the arrows count from:
  // up from 3 gives 2.
  EXPECT_EQ(Choose(LocationItems(), {kKeyEnter}, 5), 5);
  EXPECT_EQ(Choose(LocationItems(), {kKeyUp, kKeyEnter}, 3), 2);
}

TEST(ShowWindowTest, CursorRestoredAndHiddenHighlightLeftCurrent) {
  MemoryConsole console;
  console.Locate(5, 7);
  console.SetCursorVisible(true);
  console.PushKeys({kKeyDown, kKeyEnter});
  WindowSpec spec = MenuSpec(11, 20);
  ShowWindow(console, spec, LocationItems(), kTitle, kFooter);
  EXPECT_EQ(console.CursorRow(), 5);
  EXPECT_EQ(console.CursorColumn(), 7);
  EXPECT_FALSE(console.screen().cursor().visible);
  // 15 on 0 are the highlight colours, left by the last repaint of the menu.
  EXPECT_EQ(console.Foreground(), 15);
  EXPECT_EQ(console.Background(), 0);
}

TEST(ShowWindowTest, WaitModeReturnsTheKeyShowOnlyReturnsZero) {
  MemoryConsole console;
  console.PushKeys({kKeyF1, 'q'});
  WindowSpec spec = MenuSpec(1, 1);
  spec.mode = kWindowWaitForKey;
  ShowWindow(console, spec, {"x"}, "", "");
  // The whole key code is returned, extended ones included; 15104 is the value of kKeyF1.
  EXPECT_EQ(spec.selected, 15104);
  ShowWindow(console, spec, {"x"}, "", "");
  EXPECT_EQ(spec.selected, 'q');

  // An unknown mode behaves as show only: it takes no key and overwrites the 3 left in `selected`
  // with 0.
  spec.mode = 7;
  spec.selected = 3;
  ShowWindow(console, spec, {"x"}, "", "");
  EXPECT_EQ(spec.selected, 0);
}

// Limits are tried from both sides: with width 35, left 42 ends on column 80 and fits while 43
// ends on 81; with five items, top 19 ends on row 25 and fits while 20 ends on 26. The cases with
// 0 or -5 fail the lower bound, and the last two are too wide or too long even from position 1.
TEST(ShowWindowTest, WindowMustFitTheScreen) {
  struct Case {
    std::int16_t top;
    std::int16_t left;
    std::size_t width;
    int items;
    bool fits;
  };
  // right = left + width + 3; bottom = top + items + 1.
  const Case cases[] = {
      {1, 42, 35, 1, true}, {1, 43, 35, 1, false}, {19, 1, 4, 5, true},
      {20, 1, 4, 5, false}, {0, 1, 4, 1, false},   {1, 0, 4, 1, false},
      {-5, 1, 4, 1, false}, {1, 1, 77, 1, false},  {1, 1, 4, 24, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "top " << c.top << " left " << c.left << " width " << c.width
                                    << " items " << c.items);
    MemoryConsole console;
    WindowSpec spec = MenuSpec(c.top, c.left);
    // The items are identical, so menu mode would refuse the lists of several for want of unique
    // hot keys.
    spec.mode = kWindowShowOnly;
    std::vector<std::string> items(static_cast<std::size_t>(c.items), std::string(c.width, 'x'));
    if (c.fits) {
      EXPECT_NO_THROW(ShowWindow(console, spec, items, "", ""));
    } else {
      try {
        ShowWindow(console, spec, items, "", "");
        // Reached only when ShowWindow returns normally; without it a missing error would pass
        // unnoticed.
        ADD_FAILURE() << "drawn";
      } catch (const FatalError& error) {
        EXPECT_STREQ(error.what(), "Error: Windows - part of window is off screen");
      }
    }
  }
}

// The box ends exactly on row 25, column 80, so its last character goes into the bottom right
// cell. The text on row 1 shows whether writing there moved the screen up.
TEST(ShowWindowTest, WindowOnTheLastColumnAndRowDoesNotScroll) {
  MemoryConsole console;
  console.Clear();
  console.Locate(1, 1);
  console.Write("top");
  WindowSpec spec = MenuSpec(23, 42);
  spec.mode = kWindowShowOnly;
  ShowWindow(console, spec, {Padded("x")}, "", "");
  EXPECT_TRUE(FrameIs(console.screen(), 23, 42, 25, 80, kDoubleLineFrame));
  EXPECT_TRUE(RowIs(console.screen(), 1, "top"));
}

// In the fourth case "AB" takes A and "ba" takes B, as A and B without regard to case, which
// leaves nothing for "ab". In the last, a text of blanks offers no character at all.
TEST(ShowWindowTest, BadParametersAreFatal) {
  struct Case {
    std::int16_t edge;
    std::vector<std::string> items;
    const char* message;
  };
  const Case cases[] = {
      {2, {}, "Error: Windows - text array dimensioned incorrectly"},
      {3, {"a"}, "Error: Windows - Edge line type incorrect"},
      {-1, {"a"}, "Error: Windows - Edge line type incorrect"},
      {2, {"AB", "ba", "ab"}, "Error: Windows - No unique character"},
      {2, {"a", "   "}, "Error: Windows - No unique character"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    MemoryConsole console;
    // Lets a menu that wrongly accepts its parameters finish and reach the failure below instead
    // of waiting for a key.
    console.PushKey(kKeyEnter);
    WindowSpec spec = MenuSpec(5, 5);
    spec.edge = c.edge;
    try {
      ShowWindow(console, spec, c.items, "", "");
      ADD_FAILURE() << "no error";
    } catch (const FatalError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// The F2 key is set to arrive late, so the poll finds nothing while WaitKey stays until it comes.
// The final poll shows that a key already queued is handed over directly.
TEST(KeyTest, PollKeyAnswersAtOnceWaitKeyWaits) {
  MemoryConsole console;
  EXPECT_EQ(PollKey(console), kNoKey);
  console.PushKeyAfterPolls(kKeyF2, 2);
  EXPECT_EQ(PollKey(console), kNoKey);
  EXPECT_EQ(WaitKey(console), kKeyF2);
  console.PushKey('a');
  EXPECT_EQ(PollKey(console), 'a');
}

}  // namespace
}  // namespace kinspan
