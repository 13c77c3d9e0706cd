#include "host/terminal_keys.h"

#include <curses.h>

#include "text/cp437.h"

namespace kinspan {

namespace {

KeyCode DecodeCursesKey(int code, const ExtraKeyCodes& extra) {
  if (code >= KEY_F(1) && code <= KEY_F(10)) {
    return static_cast<KeyCode>(kKeyF1 + (code - KEY_F(1)) * 0x100);
  }
  if (code == extra.ctrlLeft) return kKeyCtrlLeft;
  if (code == extra.ctrlRight) return kKeyCtrlRight;
  switch (code) {
    case KEY_UP: return kKeyUp;
    case KEY_DOWN: return kKeyDown;
    case KEY_LEFT: return kKeyLeft;
    case KEY_RIGHT: return kKeyRight;
    case KEY_HOME:
    case KEY_A1: return kKeyHome;
    case KEY_END:
    case KEY_C1: return kKeyEnd;
    case KEY_PPAGE:
    case KEY_A3: return kKeyPageUp;
    case KEY_NPAGE:
    case KEY_C3: return kKeyPageDown;
    case KEY_IC: return kKeyInsert;
    case KEY_DC: return kKeyDelete;
    case KEY_BTAB: return kKeyShiftTab;
    case KEY_BACKSPACE: return kKeyBackspace;
    case KEY_ENTER: return kKeyEnter;
    case KEY_RESIZE: return kNoKey;
    default: return kKeyUnknown;
  }
}

KeyCode DecodeCharacter(std::uint32_t c) {
  switch (c) {
    case '\r':
    case '\n': return kKeyEnter;
    case 0x7F:
    case 0x08: return kKeyBackspace;
    default: break;
  }
  if (c == 0) return kKeyUnknown;  // Ctrl+Space; 0 would read as no key
  if (c < 0x20) return static_cast<KeyCode>(c);  // Tab, Esc, Ctrl+letters
  // A glyph of 1 to 31 would pass for a control key: not a typed character.
  auto byte = UnicodeToCp437(static_cast<char32_t>(c));
  return byte && *byte >= 0x20 ? *byte : kKeyUnknown;
}

bool IsCharacter(const std::optional<TerminalInput>& input) {
  return input && !input->isKeyCode;
}

// The rest of a CSI sequence: parameter and intermediate bytes up to the
// final byte. Sequences longer than any terminal sends are cut short.
void SkipControlSequence(const FollowingInput& following, std::optional<TerminalInput>* next) {
  constexpr int kLongestSequence = 32;
  for (int taken = 0; taken < kLongestSequence; ++taken) {
    std::optional<TerminalInput> input = following();
    if (!IsCharacter(input) || input->value < 0x20 || input->value > 0x7E) {
      *next = input;
      return;
    }
    if (input->value >= 0x40) return;  // the final byte
  }
}

// What follows an ESC that began a sequence: always one unknown key.
KeyCode ReadEscapeSequence(TerminalInput second, const FollowingInput& following,
                           std::optional<TerminalInput>* next) {
  if (second.value == '[') {
    SkipControlSequence(following, next);
  } else if (second.value == 'O') {
    std::optional<TerminalInput> final = following();
    if (!IsCharacter(final) || final->value < 0x20 || final->value > 0x7E) *next = final;
  }
  return kKeyUnknown;  // Alt with a character, or a sequence curses does not know
}

}  // namespace

KeyCode DecodeKey(bool isKeyCode, std::uint32_t value, const ExtraKeyCodes& extra) {
  return isKeyCode ? DecodeCursesKey(static_cast<int>(value), extra) : DecodeCharacter(value);
}

KeyCode ReadTerminalKey(TerminalInput first, const FollowingInput& following,
                        const ExtraKeyCodes& extra, std::optional<TerminalInput>* next) {
  next->reset();
  constexpr TerminalInput kEscape{false, 27};
  if (first != kEscape) return DecodeKey(first.isKeyCode, first.value, extra);
  std::optional<TerminalInput> second = following();
  if (!second) return kKeyEscape;
  if (second->isKeyCode || *second == kEscape) {
    *next = second;
    return kKeyEscape;
  }
  return ReadEscapeSequence(*second, following, next);
}

}  // namespace kinspan
