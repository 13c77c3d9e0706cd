#ifndef KINSPAN_REPORT_PRIVACY_H_
#define KINSPAN_REPORT_PRIVACY_H_

#include "database/names.h"
#include "database/records.h"
#include "host/clock.h"

namespace kinspan {

// How long ago a birth or christening must be for a person with no death
// or burial date to count as no longer living.
inline constexpr int kLivingYears = 110;

// True when the person may be living on `reportDate`: no death or burial
// date is stored (a date with any field counts), and neither a birth nor a
// christening year is at least 110 years before the report's year (a year
// alone is enough; the qualifier does not matter). The caller decides who
// is exempt: the starting individual is shown as stored.
bool IsLiving(const IndividualRecord& record, CalendarDate reportDate);

// The names a living person is shown with: "Living" for the given names,
// the surname kept, no title. The name line is then "Living SMITH" and the
// index name "SMITH, Living", so the index sorts by what it shows. The
// caller leaves out the years.
NameTexts LivingNames(const NameTexts& names);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_PRIVACY_H_
