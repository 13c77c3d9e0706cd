#ifndef KINSPAN_REPORT_OUTPUT_SETTINGS_H_
#define KINSPAN_REPORT_OUTPUT_SETTINGS_H_

#include <cstdint>
#include <memory>
#include <string>

#include "output/page_geometry.h"

namespace kinspan {

class LivingTable;

enum class OutputDestination : std::int16_t { None = 0, Screen = 1, Printer = 2, File = 3 };

// Where and how reports are written: one record for the whole run, owned
// by the driver, whose menus change it; each report is lent it.
struct OutputSettings {
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  OutputDestination destination = OutputDestination::None;
  // The whole directory with its final separator, never cut: a cut path
  // would send reports to a different directory on a host with long paths.
  std::string databaseDir;
  // Margins, paper and compressed print of the printed pages.
  PageGeometry page;
  // The report file: directory and name in capitals, whole (see databaseDir).
  std::string outputFile;
  // Living relatives shown as "Living" with their surname (see IsLiving).
  bool hideLiving = false;
  // Who is living in the database, when the caller worked it out once for
  // a run of many reports; without it each report works it out itself
  // (see LivingTableOf).
  std::shared_ptr<const LivingTable> living;
  // The report also lists the half-blood relatives: the children of the
  // ancestors' other marriages and their descendants, and reaches the
  // parents of an ancestor first listed in another section.
  bool halfBlood = false;
  // Under each listed relative's line (and the starting individual's),
  // a line for each spouse.
  bool spouses = false;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_OUTPUT_SETTINGS_H_
