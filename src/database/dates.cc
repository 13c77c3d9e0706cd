#include "database/dates.h"

#include <array>

#include "text/ascii.h"
#include "text/numbers.h"

namespace kinspan {
namespace {

constexpr int kYearBits = 12;
constexpr int kMonthBits = 5;
constexpr int kDayBits = 5;
constexpr int kQualifierBits = 2;

// A field as the original's digit loop wrote it (from the highest weight
// down, a 1 wherever the rest divided by the weight is exactly 1): its own
// bits when it fits its width, else all zeros, a negative value included.
std::uint32_t FieldBits(int value, int width) {
  return value >= 0 && value < (1 << width) ? static_cast<std::uint32_t>(value) : 0;
}

// The number written by the digits at `start`, held at 99999: too large
// for any date field, which packs it as zeros.
int LeadingNumber(std::string_view text, std::size_t start) {
  return static_cast<int>(ScanWholeNumber(text.substr(start), NumberSign::None, 99999).magnitude);
}

std::size_t FindDigit(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size(); ++i) {
    if (IsAsciiDigit(text[i])) return i;
  }
  return std::string_view::npos;
}

int MonthOf(std::string_view upper) {
  static constexpr std::array<std::string_view, 12> kMonths = {
      "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  for (std::size_t i = 0; i < kMonths.size(); ++i) {
    if (upper.find(kMonths[i]) != std::string_view::npos) return static_cast<int>(i) + 1;
  }
  if (upper.find("SEENOTE") != std::string_view::npos ||
      upper.find("SEE NOTE") != std::string_view::npos) {
    return kSeeNoteMonth;
  }
  return 0;
}

DateQualifier QualifierOf(std::string_view upper) {
  if (upper.find("BEF") != std::string_view::npos) return DateQualifier::Before;
  if (upper.find("ABT") != std::string_view::npos) return DateQualifier::About;
  if (upper.find("AFT") != std::string_view::npos) return DateQualifier::After;
  return DateQualifier::Plain;
}

}  // namespace

StoredDate PackDate(const DateParts& parts) {
  const std::uint32_t packed =
      FieldBits(parts.year, kYearBits) << (kMonthBits + kDayBits + kQualifierBits) |
      FieldBits(parts.month, kMonthBits) << (kDayBits + kQualifierBits) |
      FieldBits(parts.day, kDayBits) << kQualifierBits |
      FieldBits(static_cast<int>(parts.qualifier), kQualifierBits);
  return {static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 8),
          static_cast<std::uint8_t>(packed), 0};
}

DateParts UnpackDate(const StoredDate& date) {
  std::uint32_t packed = (std::uint32_t{date[0]} << 16) | (std::uint32_t{date[1]} << 8) | date[2];
  DateParts parts;
  parts.year = static_cast<int>(packed >> 12);
  parts.month = static_cast<int>((packed >> 7) & 0x1F);
  parts.day = static_cast<int>((packed >> 2) & 0x1F);
  parts.qualifier = static_cast<DateQualifier>(packed & 0x3);
  return parts;
}

std::string YearText(const StoredDate& date) {
  int year = ((date[0] << 8) | date[1]) >> 4;
  return year == 0 ? "" : std::to_string(year);
}

StoredDate EncodeDate(std::string_view text) {
  const std::string upper = UpperCase(text);
  DateParts parts;
  parts.month = MonthOf(upper);
  parts.qualifier = QualifierOf(upper);
  std::size_t first = FindDigit(upper, 0);
  if (first != std::string::npos) {
    std::size_t blank = upper.find(' ', first);
    if (blank == std::string::npos) {
      // No day before a blank: the one number is the year ("1850",
      // "ABT 1850", "JAN 1850", the 1750 of "1750/51").
      parts.year = LeadingNumber(upper, first);
    } else {
      parts.day = LeadingNumber(upper, first);
      std::size_t yearStart = FindDigit(upper, blank + 1);
      if (yearStart != std::string::npos) parts.year = LeadingNumber(upper, yearStart);
    }
  }
  return PackDate(parts);
}

std::uint16_t BitsToNumber(std::string_view bits) {
  if (bits.size() > 16) bits = bits.substr(bits.size() - 16);
  std::uint16_t value = 0;
  for (char c : bits) value = static_cast<std::uint16_t>((value << 1) | (c == '1' ? 1 : 0));
  return value;
}

}  // namespace kinspan
