#ifndef KINSPAN_TEXT_ASCII_H_
#define KINSPAN_TEXT_ASCII_H_

#include <string>
#include <string_view>

namespace kinspan {

// Letter case as DOS saw it: only the letters a to z and A to Z have a
// case. Every other byte, the code page 437 letters with accents
// included, stays as it is.
constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr bool IsAsciiLetter(char c) { return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z'; }
constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// The text with AsciiUpper applied to every byte.
std::string UpperCase(std::string_view text);

// The text without the blanks (' ') at its end.
std::string_view TrimTrailingBlanks(std::string_view text);

}  // namespace kinspan

#endif  // KINSPAN_TEXT_ASCII_H_
