/*
 * Small text helpers that compare characters with plain ASCII ranges, so the locale has no effect
 * on them.
 */
#include "database/text.h"

#include <limits>

namespace kinspan {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The result is a view into the caller's text and must not outlive it.
std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::int32_t ReadWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Checked after each digit, so the 64-bit value stops growing long before it could overflow
    // itself.
    if (value > std::numeric_limits<std::int32_t>::max()) {
      return std::numeric_limits<std::int32_t>::max();
    }
  }
  return static_cast<std::int32_t>(value);
}

std::string NumberText(std::int32_t value) {
  // Widened before negating, since 2147483648 does not fit in 32 bits.
  std::string digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace kinspan
