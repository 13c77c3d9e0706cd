#ifndef KINSPAN_HOST_KEY_CODES_H_
#define KINSPAN_HOST_KEY_CODES_H_

#include <cstdint>

#include "text/ascii.h"

namespace kinspan {

// One key press as DOS delivered it: an ordinary key is its character code
// (1 to 255); an extended key is its scan code times 256. 0 means no key.
using KeyCode = std::uint16_t;

inline constexpr KeyCode kNoKey = 0;
// Ctrl+C, a key like any other in raw mode: the program ends at it.
inline constexpr KeyCode kKeyInterrupt = 3;
inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyTab = 9;
inline constexpr KeyCode kKeyEnter = 13;
inline constexpr KeyCode kKeyCtrlQ = 17;
inline constexpr KeyCode kKeyCtrlY = 25;
inline constexpr KeyCode kKeyEscape = 27;
inline constexpr KeyCode kKeyShiftTab = 0x0F00;
inline constexpr KeyCode kKeyF1 = 0x3B00;
inline constexpr KeyCode kKeyF2 = 0x3C00;
inline constexpr KeyCode kKeyF3 = 0x3D00;
inline constexpr KeyCode kKeyF4 = 0x3E00;
inline constexpr KeyCode kKeyF5 = 0x3F00;
inline constexpr KeyCode kKeyF6 = 0x4000;
inline constexpr KeyCode kKeyF7 = 0x4100;
inline constexpr KeyCode kKeyF8 = 0x4200;
inline constexpr KeyCode kKeyF9 = 0x4300;
inline constexpr KeyCode kKeyF10 = 0x4400;
inline constexpr KeyCode kKeyHome = 0x4700;
inline constexpr KeyCode kKeyUp = 0x4800;
inline constexpr KeyCode kKeyPageUp = 0x4900;
inline constexpr KeyCode kKeyLeft = 0x4B00;
inline constexpr KeyCode kKeyRight = 0x4D00;
inline constexpr KeyCode kKeyEnd = 0x4F00;
inline constexpr KeyCode kKeyDown = 0x5000;
inline constexpr KeyCode kKeyPageDown = 0x5100;
inline constexpr KeyCode kKeyInsert = 0x5200;
inline constexpr KeyCode kKeyDelete = 0x5300;
inline constexpr KeyCode kKeyCtrlLeft = 0x7300;
inline constexpr KeyCode kKeyCtrlRight = 0x7400;
// A key the program has no name for (F11, Shift+Up, Alt+x, ...): an
// extended key that no menu acts on and at which the field editor rings.
inline constexpr KeyCode kKeyUnknown = 0xFF00;

// A key with the letters a to z taken as their capitals, as the program's
// questions and hot keys read them.
inline constexpr KeyCode UpperCaseKey(KeyCode key) {
  return key < 128 ? static_cast<KeyCode>(AsciiUpper(static_cast<char>(key))) : key;
}

}  // namespace kinspan

#endif  // KINSPAN_HOST_KEY_CODES_H_
