#ifndef KINSPAN_REPORT_PEOPLE_H_
#define KINSPAN_REPORT_PEOPLE_H_

#include <cstdint>
#include <functional>
#include <string>

#include "database/family_form.h"
#include "database/names.h"
#include "database/records.h"
#include "host/clock.h"
#include "host/status.h"
#include "report/layout.h"

namespace kinspan {

// How people's names are shown: as stored, or with anyone `living` says
// may be living shown as "Living SURNAME" and without years.
struct NameShowing {
  const LivingTable* living = nullptr;
};

// One individual as a database holds it.
struct Person {
  std::int32_t rin = 0;
  IndividualRecord record;
  NameTexts names;   // as shown (see NameShowing and ShowPerson)
  EventYears years;  // as shown: none for a person shown as living
};

// The report's line of a person: "   122.  Rufus ASHCOMBE Rev. (1826-1901)",
// with the place of the surname, as a relative's line in the report has
// it: the RIN in `rinWidth` columns (see RinFieldWidth).
MarkedText PersonLine(const Person& person, int rinWidth = 6);

// Reads the individual with RIN `rin` and its names as `showing` says.
// Fails when the file does not hold the individual; `unread`, when given,
// keeps the first name number of the record past the end of NAME2.DAT.
Status ReadPerson(const FamilyForm& form, std::int32_t rin, const NameShowing& showing,
                  Person* person, Status* unread = nullptr);

// Calls `visit` with the RIN and record of every individual from RIN 1 to
// `individualCount` (at most the form's highest number) whose record is
// not deleted, in RIN order, names unread. Stops as ForEachPerson does;
// `unread` as for ReadPerson.
Status ForEachRecord(const FamilyForm& form, std::int32_t individualCount,
                     const std::function<void(std::int32_t, const IndividualRecord&)>& visit,
                     Status* unread = nullptr);

// Calls `visit` for every individual from RIN 1 to `individualCount` (at
// most the form's highest number) whose record is not deleted, in RIN
// order. Stops at the first record that cannot be read and returns its
// reason; `unread` as for ReadPerson.
Status ForEachPerson(const FamilyForm& form, std::int32_t individualCount,
                     const NameShowing& showing, const std::function<void(const Person&)>& visit,
                     Status* unread = nullptr);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_PEOPLE_H_
