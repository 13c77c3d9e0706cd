/*
 * Decides from dates and places whether a person may be living, and makes the names to show for
 * one who is. OwnFacts fills in what the person's own record tells, the caller adds the relatives'
 * years, and IsLiving weighs them against the report's year.
 */
#include "report/privacy.h"

#include <algorithm>

#include "database/dates.h"

namespace kinspan {

namespace {

bool HasDate(const StoredDate& date) {
  const DateParts parts = UnpackDate(date);
  return parts.year != 0 || parts.month != 0 || parts.day != 0;
}

bool HasPlace(const PlaceNames& place) {
  return std::any_of(place.begin(), place.end(), [](RecordNumber level) { return level > 0; });
}

}  // namespace

int EarlierYear(int a, int b) {
  if (a == 0) return b;
  if (b == 0) return a;
  return std::min(a, b);
}

LifeFacts OwnFacts(const IndividualRecord& record) {
  LifeFacts facts;
  facts.deathOrBurial = HasDate(record.deathDate) || HasDate(record.burialDate) ||
                        HasPlace(record.deathPlace) || HasPlace(record.burialPlace);
  for (const StoredDate* date :
       {&record.birthDate, &record.christeningDate, &record.deathDate, &record.burialDate}) {
    // A birth in 1990 with a christening in 1900 gives 1900.
    facts.born = EarlierYear(facts.born, UnpackDate(*date).year);
  }
  return facts;
}

bool IsLiving(const LifeFacts& facts, CalendarDate reportDate) {
  if (facts.deathOrBurial) return false;
  const auto longAgo = [&](int year, int years) {
    // Year 0 is unknown and proves nothing, and a year after the report's gives a negative
    // distance, so neither rules out living.
    return year != 0 && reportDate.year - year >= years;
  };
  return !longAgo(facts.born, kLivingYears) && !longAgo(facts.married, kMarriedYears) &&
         !longAgo(facts.childBorn, kChildYears) &&
         !longAgo(facts.grandchildBorn, kGrandchildYears) &&
         !longAgo(facts.greatGrandchildBorn, kGreatGrandchildYears) &&
         !longAgo(facts.parentBorn, kParentYears) && !longAgo(facts.siblingBorn, kSiblingYears);
}

NameTexts LivingNames(const NameTexts& names) {
  NameTexts shown;
  shown.surname = names.surname;
  shown.given1 = "Living";
  return shown;
}

}  // namespace kinspan
