/*
 * Changes ASCII letter case in a copy and trims blanks by returning a view into the caller's text.
 */
#include "text/ascii.h"

namespace kinspan {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace kinspan
