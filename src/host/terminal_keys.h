#ifndef KINSPAN_HOST_TERMINAL_KEYS_H_
#define KINSPAN_HOST_TERMINAL_KEYS_H_

#include <cstdint>

#include "host/key_codes.h"

namespace kinspan {

// Codes that curses gives keys it has no fixed name for, as found in the
// terminal's description when the console starts.
struct ExtraKeyCodes {
  int ctrlLeft = -1;
  int ctrlRight = -1;
};

// The KeyCode of one answer of get_wch: a curses key code when `isKeyCode`
// (KEY_CODE_YES), else a character. Typed characters become their code
// page 437 byte; keys the program has no use for, and characters code
// page 437 cannot hold, give kNoKey.
KeyCode DecodeKey(bool isKeyCode, std::uint32_t value, const ExtraKeyCodes& extra);

}  // namespace kinspan

#endif  // KINSPAN_HOST_TERMINAL_KEYS_H_
