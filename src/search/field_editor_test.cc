/*
 * Checks the field editor at two levels. The table test runs ApplyEditKey on a bare FieldEditState
 * through Edit, with no console, so it sees the text with its trailing blanks, the offset, the
 * mode and the beeps. The later tests run EditField on a MemoryConsole whose keys are queued
 * before the call, and look at what comes back and what the screen shows. Their scripts end with a
 * key that leaves the field, except in the last test, which shows what happens without one.
 */
#include "search/field_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "host/memory_console.h"

namespace kinspan {
namespace {

// What is left after a key script. exitCode stays empty when the keys run out before one leaves
// the field, which keeps that apart from exit code 0, Enter and Tab.
struct EditRun {
  FieldEditState state;
  std::optional<int> exitCode;
  int beeps = 0;
};

// Feeds keys to the editor until they run out or one leaves the field.
EditRun Edit(const std::string& text, int width, const std::vector<KeyCode>& keys) {
  EditRun run{StartFieldEdit(text, width), std::nullopt, 0};
  for (KeyCode key : keys) {
    // Equals none of the kExit codes, so an Exit that did not store its code would fail the
    // comparison in the table.
    int code = 12345;
    EditOutcome outcome = ApplyEditKey(run.state, key, &code);
    if (outcome == EditOutcome::Beep) ++run.beeps;
    if (outcome == EditOutcome::Exit) {
      run.exitCode = code;
      // Keys after the leaving one are dropped, as in EditField; the "enter" case queues an x
      // behind Enter and still expects "A".
      break;
    }
  }
  return run;
}

std::vector<KeyCode> Keys(std::string_view text) {
  std::vector<KeyCode> keys;
  // Through unsigned char, because a byte above 127 would turn negative where char is signed, and
  // the editor beeps at unbound keys below 32.
  for (char c : text) keys.push_back(static_cast<unsigned char>(c));
  return keys;
}

std::vector<KeyCode> operator+(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// As long as the width of 17 it is used with, so one more character typed in insert mode pushes
// the last one out.
const std::string kFull = "ABCDEFGHIJKLMNOPQ";  // 17 characters

// Each case starts at offset 0 in insert mode. Typing xy after End in kFull: x goes in before the
// Q at offset 16, the 18 characters are cut to 17 and the Q is lost; y goes in at 17, is cut off
// again and beeps. Ctrl+Q y at offset 2 of "ABCDE" first types the y, which makes six characters,
// and then blanks from it on, hence "AB" and four blanks.
TEST(FieldEditorTest, KeyTable) {
  struct Case {
    const char* what;
    std::string entry;
    int width;
    std::vector<KeyCode> keys;
    std::string text;  // before trailing blanks are removed
    int offset;
    bool insertMode;
    std::optional<int> exitCode;
    int beeps;
  } cases[] = {
      {"typing into an empty field", "", 17, Keys("SMITH"), "SMITH", 5, true, {}, 0},
      {"backspace leaves a blank at the end", "", 17, Keys("SMITH") + std::vector<KeyCode>{kKeyBackspace},
       "SMIT ", 4, true, {}, 0},
      {"backspace at offset 0 does nothing", "AB", 17, {kKeyBackspace}, "AB", 0, true, {}, 0},
      {"backspace mid-text", "ABC", 17, {kKeyRight, kKeyRight, kKeyBackspace}, "AC ", 1, true, {}, 0},
      {"insert at offset 5 of a full field drops the last character", kFull, 17,
       {kKeyRight, kKeyRight, kKeyRight, kKeyRight, kKeyRight, 'x'}, "ABCDExFGHIJKLMNOP", 6, true, {}, 0},
      {"typing past the end of a full field beeps", kFull, 17,
       std::vector<KeyCode>{kKeyEnd} + Keys("xy"), "ABCDEFGHIJKLMNOPx", 17, true, {}, 1},
      {"overwrite on an empty field beeps and types nothing", "", 17,
       std::vector<KeyCode>{kKeyInsert} + Keys("ab"), "", 0, false, {}, 2},
      {"overwrite replaces", "ABC", 17, {kKeyInsert, 'x', 'y'}, "xyC", 2, false, {}, 0},
      {"overwrite at the last character beeps after replacing", "AB", 17,
       {kKeyInsert, kKeyEnd, 'x', 'y'}, "Ax", 2, false, {}, 1},
      {"insert toggles back", "AB", 17, {kKeyInsert, kKeyInsert, 'x'}, "xAB", 1, true, {}, 0},
      {"sex field holds one character", "", 1, Keys("mf"), "m", 1, true, {}, 1},
      {"left stops at 0", "AB", 17, {kKeyLeft, kKeyLeft}, "AB", 0, true, {}, 0},
      {"right stops at the last character", "AB", 17, {kKeyRight, kKeyRight, kKeyRight}, "AB", 1, true, {},
       0},
      {"right on an empty field stays", "", 17, {kKeyRight}, "", 0, true, {}, 0},
      {"home and end", "ABCD", 17, {kKeyEnd}, "ABCD", 3, true, {}, 0},
      {"home", "ABCD", 17, {kKeyEnd, kKeyHome}, "ABCD", 0, true, {}, 0},
      {"end on an empty field", "", 17, {kKeyEnd}, "", 0, true, {}, 0},
      {"escape restores the text of entry", "JOHN", 17,
       std::vector<KeyCode>{kKeyInsert, kKeyEnd} + Keys("NNY") + std::vector<KeyCode>{kKeyEscape}, "JOHN",
       0, true, {}, 2},
      {"escape on a field that was empty", "", 17,
       Keys("SMITH") + std::vector<KeyCode>{kKeyEscape, kKeyRight}, "", 0, true, {}, 0},
      {"enter", "A", 17, {kKeyEnter, 'x'}, "A", 0, true, kExitNextField, 0},
      {"tab", "A", 17, {kKeyTab}, "A", 0, true, kExitNextField, 0},
      {"shift+tab", "A", 17, {kKeyShiftTab}, "A", 0, true, kExitPreviousField, 0},
      {"up", "A", 17, {kKeyUp}, "A", 0, true, kExitFieldAbove, 0},
      {"down", "A", 17, {kKeyDown}, "A", 0, true, kExitFieldBelow, 0},
      {"F1", "A", 17, {kKeyF1}, "A", 0, true, kExitSearch, 0},
      {"F2", "A", 17, {kKeyF2}, "A", 0, true, kExitLeave, 0},
      {"unbound keys beep", "A", 17, {kKeyF3, kKeyPageUp, 1, 31, kKeyUnknown}, "A", 0, true, {}, 5},
      {"CP437 letters are typed", "", 17, {130, 255, 32}, "\x82\xFF ", 3, true, {}, 0},
      {"delete under the cursor", "ABC", 17, {kKeyRight, kKeyDelete}, "AC ", 1, true, {}, 0},
      {"delete past the text does nothing", "", 17, Keys("x") + std::vector<KeyCode>{kKeyDelete}, "x", 1,
       true, {}, 0},
      {"next word", "JOHN  HENRY", 17, {kKeyCtrlRight}, "JOHN  HENRY", 6, true, {}, 0},
      {"next word stops at the last character", "JOHN  HENRY", 17, {kKeyCtrlRight, kKeyCtrlRight},
       "JOHN  HENRY", 10, true, {}, 0},
      {"next word from a blank", "A  B", 17, {kKeyRight, kKeyCtrlRight}, "A  B", 3, true, {}, 0},
      {"previous word from a word's start", "AB CD EF", 17, {kKeyEnd, kKeyLeft, kKeyCtrlLeft}, "AB CD EF",
       3, true, {}, 0},
      {"previous word to the first word", "AB CD", 17, {kKeyEnd, kKeyLeft, kKeyCtrlLeft}, "AB CD", 0,
       true, {}, 0},
      {"previous word from past the text", "", 17, Keys("AB C") + std::vector<KeyCode>{kKeyCtrlLeft},
       "AB C", 0, true, {}, 0},
      {"previous word at the start stays", "AB", 17, {kKeyCtrlLeft}, "AB", 0, true, {}, 0},
      {"ctrl+y blanks the field", "SMITH", 17, {kKeyEnd, kKeyCtrlY}, "     ", 0, true, {}, 0},
      {"ctrl+q y blanks from the y on", "ABCDE", 17, {kKeyRight, kKeyRight, kKeyCtrlQ, 'y'}, "AB    ", 2,
       true, {}, 0},
      {"ctrl+q y in overwrite mode", "ABCDE", 17, {kKeyInsert, kKeyRight, kKeyCtrlQ, 'y'}, "A    ", 1,
       false, {}, 0},
      {"ctrl+q then another character cancels", "AB", 17, {kKeyCtrlQ, 'Y', 'y'}, "YyAB", 2, true, {}, 0},
      {"ctrl+q then a cursor key cancels", "AB", 17, {kKeyCtrlQ, kKeyRight, 'y'}, "AyB", 2, true, {}, 0},
  };
  for (const Case& c : cases) {
    EditRun run = Edit(c.entry, c.width, c.keys);
    EXPECT_EQ(run.state.text, c.text) << c.what;
    EXPECT_EQ(run.state.offset, c.offset) << c.what;
    EXPECT_EQ(run.state.insertMode, c.insertMode) << c.what;
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    EXPECT_EQ(run.beeps, c.beeps) << c.what;
  }
}

TEST(FieldEditorTest, EditsAtTheCursorAndRemovesTrailingBlanks) {
  MemoryConsole console;
  // EditField takes the field's place from the cursor, so the cursor must be set before the call.
  console.Locate(3, 10);
  console.PushText("SMITH");
  console.PushKeys({kKeyBackspace, kKeyTab});
  std::string text;
  int exitCode = 12345;
  EditField(console, text, exitCode, 17);
  EXPECT_EQ(text, "SMIT");
  EXPECT_EQ(exitCode, kExitNextField);
  EXPECT_EQ(console.screen().Text(3, 10, 6), "SMIT  ");
  EXPECT_TRUE(console.scriptEmpty());
}

TEST(FieldEditorTest, CursorShowsOffsetAndMode) {
  MemoryConsole console;
  console.Locate(4, 36);
  // A and B put the offset at 2, Left at 1, and Insert turns to overwrite, so the last redraw has
  // the cursor at column 36 + 1.
  console.PushKeys({'A', 'B', kKeyLeft, kKeyInsert, kKeyEnter});
  std::string text;
  int exitCode = 0;
  EditField(console, text, exitCode, 17);
  // The cursor stays as it was shown before the leaving key.
  const CursorState& cursor = console.screen().cursor();
  EXPECT_EQ(cursor.row, 4);
  EXPECT_EQ(cursor.column, 37);
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(cursor.startLine, 1);  // block: overwrite
  EXPECT_EQ(cursor.endLine, 7);

  console.Locate(4, 36);
  // The text is now "AB", and End goes to its last character, offset 1. The mode lasts for one
  // call of EditField, so overwrite does not carry over.
  console.PushKeys({kKeyEnd, kKeyEnter});
  EditField(console, text, exitCode, 17);
  EXPECT_EQ(console.screen().cursor().column, 37);
  EXPECT_EQ(console.screen().cursor().startLine, 6);  // thin: insert again on entry
}

TEST(FieldEditorTest, BeepsThroughTheConsole) {
  MemoryConsole console;
  console.Locate(3, 59);
  // With a width of 1, f fills the field; m then finds no room and F5 is bound to nothing, which
  // makes the two beeps.
  console.PushKeys({'f', 'm', kKeyF5, kKeyEnter});
  std::string text;
  int exitCode = 0;
  EditField(console, text, exitCode, 1);
  EXPECT_EQ(text, "f");
  EXPECT_EQ(console.beeps(), 2);
}

TEST(FieldEditorTest, EscapeClearsWhatItTookBackFromTheScreen) {
  MemoryConsole console;
  console.Locate(6, 13);
  console.Write("12 JAN");
  console.Locate(6, 13);
  // End stands on the N, so the typed text goes in before it: "12 JA 1850N", 11 characters. Escape
  // brings back 6, and EditField must write 5 blanks over the rest.
  console.PushKey(kKeyEnd);
  console.PushText(" 1850");
  console.PushKeys({kKeyEscape, kKeyEnter});
  std::string text = "12 JAN";
  int exitCode = 0;
  EditField(console, text, exitCode, 17);
  EXPECT_EQ(text, "12 JAN");
  EXPECT_EQ(console.screen().TrimmedRow(6), std::string(12, ' ') + "12 JAN");
}

TEST(FieldEditorTest, RunningOutOfKeysThrows) {
  MemoryConsole console;
  std::string text;
  int exitCode = 0;
  // EditField loops until a key leaves the field, so a script without one ends in this exception
  // instead of a hang.
  EXPECT_THROW(EditField(console, text, exitCode, 17), KeyScriptExhausted);
}

}  // namespace
}  // namespace kinspan
