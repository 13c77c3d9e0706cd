#ifndef KINSPAN_DATABASE_TEXT_H_
#define KINSPAN_DATABASE_TEXT_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace kinspan {

// Only the letters a to z change; every other byte (CP437 letters with
// accents included) stays as it is.
std::string UpperCase(std::string_view text);

std::string_view TrimTrailingBlanks(std::string_view text);

// A whole number read from text: leading blanks skipped, the digits up to
// the first other character; a text without digits reads as 0. Saturates
// instead of overflowing.
std::int32_t ReadWholeNumber(std::string_view text);

// A number written into text: a blank (or the minus sign), the digits and
// one trailing blank, as BASIC's PRINT wrote numbers.
std::string NumberText(std::int32_t value);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_TEXT_H_
