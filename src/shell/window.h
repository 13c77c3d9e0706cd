#ifndef KINSPAN_SHELL_WINDOW_H_
#define KINSPAN_SHELL_WINDOW_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/console.h"
#include "host/key_codes.h"

namespace kinspan {

// The parameter record of ShowWindow, fifteen 16-bit fields in this order.
struct WindowSpec {
  std::int16_t mode = 0;  // 2 menu; 1 show, then wait for any key; else show only
  std::int16_t edge = 0;  // 0 blanks, 1 single line, 2 double line
  std::int16_t top = 1;
  std::int16_t left = 1;
  std::int16_t frameFg = 0;
  std::int16_t frameBg = 0;
  std::int16_t itemFg = 0;
  std::int16_t itemBg = 0;
  std::int16_t highlightFg = 0;
  std::int16_t highlightBg = 0;
  std::int16_t titleFg = 0;
  std::int16_t titleBg = 0;
  std::int16_t footerFg = 0;
  std::int16_t footerBg = 0;
  // On entry the item to make current first (menu mode); on return the
  // result: the chosen item or -1 for Esc (menu), the key (mode 1), else 0.
  std::int16_t selected = 0;
};

inline constexpr std::int16_t kWindowMenu = 2;
inline constexpr std::int16_t kWindowWaitForKey = 1;
inline constexpr std::int16_t kWindowShowOnly = 0;

inline constexpr std::int16_t kMenuEscape = -1;

// Draws a framed box of `items` (item 1 first) with the title set into its
// top edge and the footer into its bottom edge (empty ones are not drawn),
// then runs it as `mode` says and leaves the result in `selected`.
// The cursor ends where it stood, hidden; after a menu the highlight
// colours are the current ones. Throws FatalError for parameters no menu
// of the program ever passes: no items, a window off the screen, an
// unknown edge, or items without a free character for a hot key.
void ShowWindow(Console& console, WindowSpec& spec, const std::vector<std::string>& items,
                std::string_view title, std::string_view footer);

// The key waiting, taken out, or kNoKey at once.
KeyCode PollKey(Console& console);
// Waits for a key; never kNoKey. Keys are not echoed.
KeyCode WaitKey(Console& console);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_WINDOW_H_
