#ifndef KINSPAN_TEXT_NUMBERS_H_
#define KINSPAN_TEXT_NUMBERS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kinspan {

enum class NumberSign { None, Allowed };

// What ScanWholeNumber read at the start of a text.
struct NumberScan {
  std::size_t digits = 0;  // decimal digits read; 0 when the text holds no number
  std::size_t length = 0;  // characters read, the sign included; 0 with no digits
  bool negative = false;
  std::uint64_t magnitude = 0;  // the digits' value, held at the ceiling
  bool overCeiling = false;     // the digits' value is above the ceiling

  bool found() const { return digits > 0; }
  std::int64_t value() const {
    return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  }
};

// The largest ceiling ScanWholeNumber accepts.
inline constexpr std::uint64_t kMaxNumberCeiling = 999'999'999'999'999'999;

// The one whole-number scanner: an optional '+' or '-' (where `sign`
// allows one), then decimal digits up to the first other character. The
// magnitude never overflows: past `ceiling` (at most kMaxNumberCeiling) it
// stays at `ceiling`, and every digit is still read.
NumberScan ScanWholeNumber(std::string_view text, NumberSign sign, std::uint64_t ceiling);

// Lenient, unsigned, saturating: leading blanks skipped, the digits up to
// the first other character, anything after them ignored. A text without
// digits reads as 0; a value above INT32_MAX reads as INT32_MAX.
std::int32_t ReadLenientUnsignedSaturating(std::string_view text);

// Strict, signed: optional blanks, an optional sign, digits, optional
// blanks and nothing else, within [low, high]. Nothing otherwise, and
// nothing for a blank text.
std::optional<std::int64_t> ParseStrictSigned(std::string_view text, std::int64_t low,
                                              std::int64_t high);

// Strict, unsigned: the whole text is one to `maxDigits` digits, with a
// value no greater than `high` (at most kMaxNumberCeiling). Nothing
// otherwise.
std::optional<std::uint64_t> ParseStrictUnsigned(std::string_view text, std::size_t maxDigits,
                                                 std::uint64_t high);

// A number as BASIC's PRINT wrote it: a blank (or the minus sign), the
// digits and one trailing blank.
std::string NumberText(std::int32_t value);

}  // namespace kinspan

#endif  // KINSPAN_TEXT_NUMBERS_H_
