#ifndef KINSPAN_REPORT_LIVING_TABLE_H_
#define KINSPAN_REPORT_LIVING_TABLE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "database/family_form.h"
#include "host/clock.h"
#include "host/file_system.h"
#include "report/output_settings.h"
#include "report/privacy.h"

namespace kinspan {

// Facts a PAF record has no field for, which a database read straight
// from a GEDCOM may hold. An empty vector holds nothing.
struct UnrecordedFacts {
  std::vector<int> marriageYear;  // [marriage number]: the year, 0 for none
  std::vector<bool> died;         // [RIN]: a death or burial told with no date or place
};

// Who may be living in one database on one day, a flag per RIN. Made once
// per database and run, then read by every report and query of the run,
// from any thread.
class LivingTable {
 public:
  LivingTable() = default;
  explicit LivingTable(std::vector<bool> living) : living_(std::move(living)) {}
  // A RIN the table does not cover counts as living: what cannot be judged
  // is hidden.
  bool IsLiving(std::int32_t rin) const {
    return rin < 0 || static_cast<std::size_t>(rin) >= living_.size() ||
           living_[static_cast<std::size_t>(rin)];
  }

 private:
  std::vector<bool> living_;
};

// Every individual's facts, RIN n at [n]; [0] and deleted records hold
// none and count as nobody's relative. Relatives are found through the
// marriages: a person's children are the individuals whose parents'
// marriage names the person as husband or wife; the siblings are the
// others of the same parents' marriage.
std::vector<LifeFacts> GatherLifeFacts(const FamilyForm& form,
                                       const UnrecordedFacts* unrecorded = nullptr);

// IsLiving of each individual's facts on `today`.
LivingTable FindLiving(const FamilyForm& form, CalendarDate today,
                       const UnrecordedFacts* unrecorded = nullptr);

// The table of the database in `directory` (with its final separator) as
// `files` reads its INDIV2.DAT and MARR2.DAT. A file that cannot be read
// holds nobody, so everyone in it counts as living.
LivingTable ReadLivingTable(FileSystem& files, const std::string& directory, CalendarDate today);

// The table the caller made for the run (settings.living), or else one
// read from settings.databaseDir as ReadLivingTable does.
std::shared_ptr<const LivingTable> LivingTableOf(const OutputSettings& settings, FileSystem& files,
                                                 CalendarDate today);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_LIVING_TABLE_H_
