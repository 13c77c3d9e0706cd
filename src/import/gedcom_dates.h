#ifndef KINSPAN_IMPORT_GEDCOM_DATES_H_
#define KINSPAN_IMPORT_GEDCOM_DATES_H_

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kinspan {

// The qualifier codes of a stored date.
enum class DateQualifier : std::uint8_t { Before = 0, About = 1, Plain = 2, After = 3 };

struct ImportedDate {
  int year = 0;   // 1 to 4095
  int month = 0;  // 0 none, 1 to 12
  int day = 0;    // 0 none, 1 to 31
  DateQualifier qualifier = DateQualifier::Plain;
  bool operator==(const ImportedDate&) const = default;
};

// A GEDCOM date value: "12 JAN 1850", "JAN 1850", "1850", dual years
// ("1750/51" is 1750), ABT/EST/CAL (about), BEF, AFT, and the ranges
// BET x AND y and FROM x TO y, which give their first date as "after"
// (a lone TO y: "before"). Letter case, full month names, a calendar
// escape for the Gregorian or Julian calendar and an INT phrase are
// accepted. Nothing when the text cannot be stored as a date (a phrase,
// another calendar, B.C., a year above 4095).
std::optional<ImportedDate> ParseGedcomDate(std::string_view text);

// The 4-byte stored date: year 12 bits, month 5, day 5, qualifier 2, most
// significant first, then a zero byte.
std::array<std::uint8_t, 4> PackDate(const ImportedDate& date);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_DATES_H_
