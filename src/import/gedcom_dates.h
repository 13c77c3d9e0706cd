#ifndef KINSPAN_IMPORT_GEDCOM_DATES_H_
#define KINSPAN_IMPORT_GEDCOM_DATES_H_

#include <optional>
#include <string_view>

#include "database/dates.h"

namespace kinspan {

// A GEDCOM date value: "12 JAN 1850", "JAN 1850", "1850", dual years
// ("1750/51" is 1750), ABT/EST/CAL (about), BEF, AFT, and the ranges
// BET x AND y and FROM x TO y, which give their first date as "after"
// (a lone TO y: "before"). Letter case, full month names, a calendar
// escape for the Gregorian or Julian calendar and an INT phrase are
// accepted. The year is 1 to 4095, the month 0 (none) or 1 to 12, the day
// 0 (none) or a day of that month. Nothing when the text cannot be stored
// as a date (a phrase, another calendar, B.C., a year above 4095).
std::optional<DateParts> ParseGedcomDate(std::string_view text);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_DATES_H_
