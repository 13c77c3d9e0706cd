// The report with half-blood relatives on imported files: everyone's
// report lists exactly their blood relatives (every ancestor and every
// descendant of an ancestor), as counted from the parent links alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "database/record_count.h"
#include "host/memory_file_system.h"
#include "import/import_job.h"
#include "report/pedigree.h"
#include "report/relation.h"
#include "tests/support/database_form.h"
#include "tests/support/host_files.h"

namespace kinspan {
namespace {

using Rins = std::set<std::int32_t>;
const std::string kDir = "C:\\DB\\";

Rins BloodRelatives(const Pedigree& pedigree, std::int32_t rin) {
  const std::vector<std::int32_t> blood = pedigree.BloodRelatives(rin);
  return Rins(blood.begin(), blood.end());
}

Rins Listed(const RelativesTable& table, std::int32_t highestRin) {
  Rins rins;
  for (std::int32_t rin = 1; rin <= highestRin; ++rin) {
    if (table.Find(rin) != nullptr) rins.insert(rin);
  }
  return rins;
}

// Imports the file and checks every person's report with and without the
// half-blood relatives; returns how many people the report without them
// leaves a blood relative out for.
int CheckEveryone(const std::filesystem::path& path) {
  MemoryFileSystem files;
  files.Put("C:\\IN\\FILE.GED", ReadHostFile(path.string()));
  ImportReport imported = ImportGedcomFile(files, "C:\\IN\\FILE.GED", "C:\\DB", {});
  EXPECT_TRUE(imported.status.ok()) << imported.status.message();
  OutputSettings settings;
  settings.databaseDir = kDir;
  settings.individualCount = ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(0);
  settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
  const auto form = FormOf(files, kDir);
  const Pedigree pedigree = Pedigree::Of(*form, settings.individualCount, settings.marriageCount);
  int missing = 0;
  for (std::int32_t rin = 1; rin <= settings.individualCount; ++rin) {
    if (!pedigree.IsPerson(rin)) continue;
    const Rins blood = BloodRelatives(pedigree, rin);
    settings.halfBlood = true;
    RelativesTable complete;
    EXPECT_EQ(WalkRelatives(*form, settings, rin, &complete).outcome, ReportOutcome::Written);
    EXPECT_EQ(Listed(complete, settings.individualCount), blood) << path << " RIN " << rin;
    EXPECT_EQ(complete.size(), blood.size());

    settings.halfBlood = false;
    RelativesTable full;
    EXPECT_EQ(WalkRelatives(*form, settings, rin, &full).outcome, ReportOutcome::Written);
    const Rins some = Listed(full, settings.individualCount);
    EXPECT_TRUE(std::includes(blood.begin(), blood.end(), some.begin(), some.end()));
    if (some.size() < blood.size()) ++missing;
  }
  return missing;
}

TEST(HalfBloodFilesTest, TheSampleFamily) {
  // RIN 185's half-siblings are among those the report without them misses.
  EXPECT_GT(CheckEveryone(KINSPAN_SAMPLE_GEDCOM), 0);
}

TEST(HalfBloodFilesTest, TheSharedGedcomFiles) {
  const std::filesystem::path dir(KINSPAN_GEDCOM_TEST_DIR);
  for (const char* name : {"EnglishTudorRoyalFamily.ged", "bach.ged", "bronte.ged",
                           "kennedy.ged", "washington.ged"}) {
    ASSERT_TRUE(std::filesystem::exists(dir / name)) << dir / name;
    CheckEveryone(dir / name);
  }
}

}  // namespace
}  // namespace kinspan
