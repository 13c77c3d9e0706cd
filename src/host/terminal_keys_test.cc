#include "host/terminal_keys.h"

#include <gtest/gtest.h>

#include <curses.h>

#include <deque>
#include <string_view>
#include <vector>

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
      {KEY_RESIZE, kNoKey},
      // Keys with no DOS meaning here still are keys: the field editor rings.
      {KEY_F(11), kKeyUnknown},   {KEY_F(12), kKeyUnknown},     {KEY_B2, kKeyUnknown},
      {KEY_SR, kKeyUnknown},      {KEY_SF, kKeyUnknown},        {KEY_SLEFT, kKeyUnknown},
      {KEY_SRIGHT, kKeyUnknown},  {KEY_SHOME, kKeyUnknown},     {KEY_MAX + 20, kKeyUnknown},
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
      {0x20AC, kKeyUnknown},  // € has no CP437 form
      {0x263A, kKeyUnknown},  // ☺ would pass for Ctrl+A
      {0, kKeyUnknown},       // Ctrl+Space
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeKey(false, c.character, kExtra), c.key) << c.character;
  }
}

// The keys a run of input gives, as the console reads them: each key
// begins with the input left over from the one before, else the next.
std::vector<KeyCode> KeysOf(std::deque<TerminalInput> inputs) {
  FollowingInput following = [&]() -> std::optional<TerminalInput> {
    if (inputs.empty()) return std::nullopt;
    TerminalInput input = inputs.front();
    inputs.pop_front();
    return input;
  };
  std::vector<KeyCode> keys;
  std::optional<TerminalInput> next;
  for (;;) {
    std::optional<TerminalInput> first = next ? next : following();
    next.reset();
    if (!first) return keys;
    keys.push_back(ReadTerminalKey(*first, following, kExtra, &next));
  }
}

// Bytes as curses hands on a sequence it does not know: one character each.
std::deque<TerminalInput> Characters(std::string_view bytes) {
  std::deque<TerminalInput> inputs;
  for (unsigned char c : bytes) inputs.push_back({false, c});
  return inputs;
}

TEST(TerminalKeysTest, OnlyALoneEscIsEsc) {
  struct Case {
    std::string_view bytes;
    std::vector<KeyCode> keys;
  };
  const Case cases[] = {
      {"\033", {kKeyEscape}},
      {"a\033", {'a', kKeyEscape}},
      {"\033x", {kKeyUnknown}},          // Alt+x
      {"\033X", {kKeyUnknown}},          // Alt+Shift+x
      {"\0331", {kKeyUnknown}},          // Alt+1
      {"\033\r", {kKeyUnknown}},         // Alt+Enter
      {"\033\177", {kKeyUnknown}},       // Alt+Backspace
      {"\033Oj", {kKeyUnknown}},         // keypad * in application mode
      {"\033OM5", {kKeyUnknown, '5'}},   // keypad Enter, then a digit
      {"\033[1;9A", {kKeyUnknown}},      // Alt+Up as some terminals send it
      {"\033[1;2Hx", {kKeyUnknown, 'x'}},
      {"\033[200~", {kKeyUnknown}},
      {"\033[", {kKeyUnknown}},          // Alt+[
      {"\033O", {kKeyUnknown}},          // Alt+Shift+o
      {"\033[1;5", {kKeyUnknown}},       // cut short
      {"\033\033", {kKeyEscape, kKeyEscape}},
      {"\033\033x", {kKeyEscape, kKeyUnknown}},
      {"\033[1\033", {kKeyUnknown, kKeyEscape}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeysOf(Characters(c.bytes)), c.keys) << testing::PrintToString(c.bytes);
  }
}

TEST(TerminalKeysTest, AKeyCodeAfterEscBeginsTheNextKey) {
  EXPECT_EQ(KeysOf({{false, 27}, {true, KEY_UP}}), (std::vector<KeyCode>{kKeyEscape, kKeyUp}));
  EXPECT_EQ(KeysOf({{false, 27}, {false, 0x20AC}}), (std::vector<KeyCode>{kKeyUnknown}));
  EXPECT_EQ(KeysOf({{true, KEY_F(11)}, {false, 27}}),
            (std::vector<KeyCode>{kKeyUnknown, kKeyEscape}));
}

}  // namespace
}  // namespace kinspan
