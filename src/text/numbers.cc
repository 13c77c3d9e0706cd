/*
 * Reads and writes whole numbers as text. The three readers share ScanWholeNumber, which reports
 * what it found and leaves the judgement to them: the lenient one takes the held magnitude as it
 * is, the strict ones refuse leftovers and values out of range.
 */
#include "text/numbers.h"

#include <cassert>
#include <limits>

#include "text/ascii.h"

namespace kinspan {

namespace {

std::size_t SkipBlanks(std::string_view text, std::size_t from) {
  while (from < text.size() && text[from] == ' ') ++from;
  return from;
}

}  // namespace

NumberScan ScanWholeNumber(std::string_view text, NumberSign sign, std::uint64_t ceiling) {
  assert(ceiling <= kMaxNumberCeiling);
  NumberScan scan;
  std::size_t i = 0;
  if (sign == NumberSign::Allowed && !text.empty() && (text[0] == '+' || text[0] == '-')) {
    scan.negative = text[0] == '-';
    i = 1;
  }
  for (; i < text.size() && IsAsciiDigit(text[i]); ++i, ++scan.digits) {
    // Once over, the magnitude stays put while the loop goes on counting digits, so length still
    // covers the whole number.
    if (scan.overCeiling) continue;
    // Cannot overflow: the magnitude is at most 10^18 - 1 here, so the result is at most 10^19 -
    // 1, which fits in 64 bits.
    scan.magnitude = scan.magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    if (scan.magnitude > ceiling) {
      scan.magnitude = ceiling;
      scan.overCeiling = true;
    }
  }
  // A fresh result also drops the negative flag that a lone "-" has set.
  if (scan.digits == 0) return NumberScan{};
  scan.length = i;
  return scan;
}

std::int32_t ReadLenientUnsignedSaturating(std::string_view text) {
  text.remove_prefix(SkipBlanks(text, 0));
  constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  return static_cast<std::int32_t>(ScanWholeNumber(text, NumberSign::None, kHighest).magnitude);
}

std::optional<std::int64_t> ParseStrictSigned(std::string_view text, std::int64_t low,
                                              std::int64_t high) {
  const std::size_t start = SkipBlanks(text, 0);
  const NumberScan scan =
      ScanWholeNumber(text.substr(start), NumberSign::Allowed, kMaxNumberCeiling);
  // An overflowing number is refused before value() is used, since its magnitude is the ceiling
  // and not what was typed.
  if (!scan.found() || scan.overCeiling) return std::nullopt;
  if (SkipBlanks(text, start + scan.length) != text.size()) return std::nullopt;
  if (scan.value() < low || scan.value() > high) return std::nullopt;
  return scan.value();
}

std::optional<std::uint64_t> ParseStrictUnsigned(std::string_view text, std::size_t maxDigits,
                                                 std::uint64_t high) {
  const NumberScan scan = ScanWholeNumber(text, NumberSign::None, high);
  if (!scan.found() || scan.length != text.size() || scan.digits > maxDigits) return std::nullopt;
  if (scan.overCeiling) return std::nullopt;
  return scan.magnitude;
}

std::string NumberText(std::int32_t value) {
  // Widened before negating, because -INT32_MIN does not fit in 32 bits.
  std::string digits = std::to_string(value < 0 ? -static_cast<std::int64_t>(value) : value);
  return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace kinspan
