#include "host/terminal_keys.h"

#include <gtest/gtest.h>

#include <curses.h>

namespace kinspan {
namespace {

constexpr ExtraKeyCodes kExtra{600, 601};

TEST(TerminalKeysTest, CursesKeysBecomeDosScanCodes) {
  struct Case {
    int curses;
    KeyCode key;
  };
  const Case cases[] = {
      {KEY_UP, kKeyUp},           {KEY_DOWN, kKeyDown},         {KEY_LEFT, kKeyLeft},
      {KEY_RIGHT, kKeyRight},     {KEY_HOME, kKeyHome},         {KEY_END, kKeyEnd},
      {KEY_PPAGE, kKeyPageUp},    {KEY_NPAGE, kKeyPageDown},    {KEY_IC, kKeyInsert},
      {KEY_DC, kKeyDelete},       {KEY_BTAB, kKeyShiftTab},     {KEY_F(1), kKeyF1},
      {KEY_F(2), kKeyF2},         {KEY_F(10), kKeyF10},         {KEY_BACKSPACE, kKeyBackspace},
      {KEY_ENTER, kKeyEnter},     {600, kKeyCtrlLeft},          {601, kKeyCtrlRight},
      {KEY_F(11), kNoKey},        {KEY_RESIZE, kNoKey},         {KEY_B2, kNoKey},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeKey(true, static_cast<std::uint32_t>(c.curses), kExtra), c.key) << c.curses;
  }
  EXPECT_EQ(kKeyF10, 0x4400);
}

TEST(TerminalKeysTest, CharactersBecomeTheirCodePage437Bytes) {
  struct Case {
    std::uint32_t character;
    KeyCode key;
  };
  const Case cases[] = {
      {'\r', kKeyEnter}, {'\n', kKeyEnter}, {'\t', kKeyTab},  {27, kKeyEscape},
      {127, kKeyBackspace}, {8, kKeyBackspace}, {17, kKeyCtrlQ}, {25, kKeyCtrlY},
      {'a', 'a'},        {' ', ' '},        {0xE9, 0x82},     // é
      {0x2593, 0xB2},    // ▓
      {0x2302, 0x7F},    // ⌂
      {0x20AC, kNoKey},  // € has no CP437 form
      {0x263A, kNoKey},  // ☺ would pass for Ctrl+A
      {0, kNoKey},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeKey(false, c.character, kExtra), c.key) << c.character;
  }
}

}  // namespace
}  // namespace kinspan
