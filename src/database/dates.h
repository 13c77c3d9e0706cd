#ifndef KINSPAN_DATABASE_DATES_H_
#define KINSPAN_DATABASE_DATES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "database/records.h"

namespace kinspan {

// The two low bits of a stored date.
enum class DateQualifier : std::uint8_t { Before = 0, About = 1, Plain = 2, After = 3 };

inline constexpr int kSeeNoteMonth = 13;

// The fields of a stored date: year 0 to 4095, month 0 to 13 (13 stands
// for "see note"), day 0 to 31; 0 in a field means it is not given.
struct DateParts {
  int year = 0;
  int month = 0;
  int day = 0;
  DateQualifier qualifier = DateQualifier::Plain;
  bool operator==(const DateParts&) const = default;
};

// The one packing of dates, shared by the search and the database writer:
// each field written as binary digits of its width (a value that does not
// fit, or is negative, gives all zeros: a day of 45 is day 0), the 24
// digits read back in three bytes, then a zero byte.
StoredDate PackDate(const DateParts& parts);
DateParts UnpackDate(const StoredDate& date);

// The decimal digits of the year, or "" when the year field is 0.
std::string YearText(const StoredDate& date);

// A typed date ("12 JAN 1850", "abt 3 mar 1900") as the search compares
// it with stored dates. Texts without a day give what the user means:
// "1850" the year alone, "ABT 1850" about that year, "JAN 1850" month and
// year, "SEE NOTE" month 13 alone, "1750/51" the year 1750.
StoredDate EncodeDate(std::string_view text);

// The text padded on the left with "0" to 16 characters and cut to its
// last 16, read as binary: "1" is a one bit, every other character zero.
std::uint16_t BitsToNumber(std::string_view bits);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_DATES_H_
