#ifndef KINSPAN_REPORT_PEOPLE_H_
#define KINSPAN_REPORT_PEOPLE_H_

#include <cstdint>
#include <functional>
#include <string>

#include "database/names.h"
#include "database/records.h"
#include "host/clock.h"
#include "host/file_system.h"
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
// with the place of the surname, as a relative's line in the report has it.
MarkedText PersonLine(const Person& person);

// Reads the individual with RIN `rin` and its names as `showing` says.
Status ReadPerson(FileSystem& files, const std::string& databaseDir, std::int32_t rin,
                  const NameShowing& showing, Person* person);

// Calls `visit` for every individual from RIN 1 to `individualCount` (at
// most the 32,767 a database can number) whose record is not deleted, in
// RIN order. Stops at the first record that cannot be read and returns its
// reason.
Status ForEachPerson(FileSystem& files, const std::string& databaseDir,
                     std::int32_t individualCount, const NameShowing& showing,
                     const std::function<void(const Person&)>& visit);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_PEOPLE_H_
