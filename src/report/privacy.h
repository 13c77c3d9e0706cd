#ifndef KINSPAN_REPORT_PRIVACY_H_
#define KINSPAN_REPORT_PRIVACY_H_

#include "database/names.h"
#include "database/records.h"
#include "host/clock.h"

namespace kinspan {

// How many years before the report's year an event must lie for the
// person to count as no longer living.
inline constexpr int kLivingYears = 110;          // the person's birth or christening
inline constexpr int kMarriedYears = 95;          // one of the person's marriages
inline constexpr int kChildYears = 95;            // a child's birth
inline constexpr int kGrandchildYears = 80;       // a grandchild's birth
inline constexpr int kGreatGrandchildYears = 65;  // a great-grandchild's birth
inline constexpr int kParentYears = 150;          // a parent's birth
inline constexpr int kSiblingYears = 120;         // a brother's or sister's birth

// What the rule knows of one person. A year is 0 when none is known; a
// relative's year is the earliest among those relatives. Nobody is born
// after their christening, death or burial, so a birth year is the
// earliest year of the four events: the year born in or before.
struct LifeFacts {
  bool deathOrBurial = false;  // a date or a place of death or of burial is held
  int born = 0;
  int married = 0;
  int childBorn = 0;
  int grandchildBorn = 0;
  int greatGrandchildBorn = 0;
  int parentBorn = 0;
  int siblingBorn = 0;
};

// The earlier of two years, 0 standing for none.
int EarlierYear(int a, int b);

// The person's own facts from their record; the relatives' years are 0.
// A date counts when any of its fields is set, a place when any of its
// levels names a text.
LifeFacts OwnFacts(const IndividualRecord& record);

// True when the person may be living on `reportDate`: no death or burial
// is held, and no year of theirs or their relatives' is as long before
// the report's year as the constants above say (the qualifier of a date
// does not matter). The caller decides who is exempt: the starting
// individual is shown as stored.
bool IsLiving(const LifeFacts& facts, CalendarDate reportDate);

// The names a living person is shown with: "Living" for the given names,
// the surname kept, no title. The name line is then "Living SMITH" and the
// index name "SMITH, Living", so the index sorts by what it shows. The
// caller leaves out the years.
NameTexts LivingNames(const NameTexts& names);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_PRIVACY_H_
