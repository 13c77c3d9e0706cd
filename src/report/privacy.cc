#include "report/privacy.h"

#include "database/dates.h"

namespace kinspan {

namespace {

bool HasDate(const StoredDate& date) {
  const DateParts parts = UnpackDate(date);
  return parts.year != 0 || parts.month != 0 || parts.day != 0;
}

bool LongAgo(const StoredDate& date, CalendarDate reportDate) {
  const int year = UnpackDate(date).year;
  return year != 0 && reportDate.year - year >= kLivingYears;
}

}  // namespace

bool IsLiving(const IndividualRecord& record, CalendarDate reportDate) {
  if (HasDate(record.deathDate) || HasDate(record.burialDate)) return false;
  return !LongAgo(record.birthDate, reportDate) && !LongAgo(record.christeningDate, reportDate);
}

NameTexts LivingNames(const NameTexts& names) {
  NameTexts shown;
  shown.surname = names.surname;
  shown.given1 = "Living";
  return shown;
}

}  // namespace kinspan
