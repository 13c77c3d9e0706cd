#ifndef KINSPAN_HOST_TERMINAL_KEYS_H_
#define KINSPAN_HOST_TERMINAL_KEYS_H_

#include <cstdint>
#include <functional>
#include <optional>

#include "host/key_codes.h"

namespace kinspan {

// Codes that curses gives keys it has no fixed name for, as found in the
// terminal's description when the console starts.
struct ExtraKeyCodes {
  int ctrlLeft = -1;
  int ctrlRight = -1;
};

// One answer of get_wch: a curses key code when `isKeyCode`
// (KEY_CODE_YES), else a character.
struct TerminalInput {
  bool isKeyCode = false;
  std::uint32_t value = 0;
  bool operator==(const TerminalInput&) const = default;
};

// The KeyCode of one answer of get_wch. Typed characters become their code
// page 437 byte; keys the program has no name for, and characters code
// page 437 cannot hold, give kKeyUnknown. KEY_RESIZE is no key: kNoKey.
KeyCode DecodeKey(bool isKeyCode, std::uint32_t value, const ExtraKeyCodes& extra);

// The input that follows, when it comes within the terminal's escape delay.
using FollowingInput = std::function<std::optional<TerminalInput>()>;

// The key that begins with `first`. curses hands on the bytes of an escape
// sequence it does not know one by one, starting with ESC; those that
// follow the ESC at once are taken with it as one key (Alt+x, Alt+Enter,
// a CSI or SS3 sequence) and give kKeyUnknown. Only an ESC that nothing
// follows is Esc. An input that cannot continue the sequence (another ESC,
// a curses key code) is left in *next to begin the next key.
KeyCode ReadTerminalKey(TerminalInput first, const FollowingInput& following,
                        const ExtraKeyCodes& extra, std::optional<TerminalInput>* next);

}  // namespace kinspan

#endif  // KINSPAN_HOST_TERMINAL_KEYS_H_
