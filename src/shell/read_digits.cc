/*
 * Collects a number key by key, stopping at the third digit so that its value stays within 999.
 */
#include "shell/read_digits.h"

namespace kinspan {

std::string ReadDigits(Console& console) {
  std::string digits;
  while (digits.size() < 3) {
    KeyCode key = console.WaitKey();
    if (key == kKeyEnter) break;
    if (key >= '0' && key <= '9') {
      digits.push_back(static_cast<char>(key));
      console.Write(digits.substr(digits.size() - 1));
    } else {
      console.Beep();
    }
  }
  // Empty stays empty, so a caller can tell Enter alone from a typed 0.
  if (!digits.empty()) digits.insert(0, 3 - digits.size(), '0');
  return digits;
}

}  // namespace kinspan
