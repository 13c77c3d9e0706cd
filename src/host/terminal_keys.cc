#include "host/terminal_keys.h"

#include <curses.h>

#include "host/cp437.h"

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
    default: return kNoKey;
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
  if (c < 0x20) return static_cast<KeyCode>(c);  // Tab, Esc, Ctrl+letters; 0 is no key
  // A glyph of 1 to 31 would pass for a control key: not a typed character.
  auto byte = UnicodeToCp437(static_cast<char32_t>(c));
  return byte && *byte >= 0x20 ? *byte : kNoKey;
}

}  // namespace

KeyCode DecodeKey(bool isKeyCode, std::uint32_t value, const ExtraKeyCodes& extra) {
  return isKeyCode ? DecodeCursesKey(static_cast<int>(value), extra) : DecodeCharacter(value);
}

}  // namespace kinspan
