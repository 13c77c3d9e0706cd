// A GEDCOM file named to kinspan in place of a database directory gives,
// byte for byte, what the database imported from it gives: every RIN's
// report, and the people queries.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "database/database.h"
#include "host/clock.h"
#include "host/memory_file_system.h"
#include "import/import_job.h"
#include "shell/headless.h"

namespace kinspan {
namespace {

const std::string kGedcom = "C:\\IN\\FAMILY.GED";
const std::string kDatabase = "C:\\DB";

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

struct Run {
  int exitCode = 0;
  std::string out;
  std::string err;
};

// The GEDCOM file at kGedcom, and the database imported from it at
// kDatabase.
class OpenedBesideImported {
 public:
  explicit OpenedBesideImported(const std::filesystem::path& host) {
    files_.Put(kGedcom, ReadHostFile(host));
    ImportReport imported = ImportGedcomFile(files_, kGedcom, kDatabase, {});
    EXPECT_TRUE(imported.status.ok()) << host << ": " << imported.status.message();
    Result<Database> database = OpenDatabase(files_, kDatabase + "\\");
    EXPECT_TRUE(database.ok()) << host;
    if (database.ok()) individuals_ = database.value().individualCount;
  }

  Run Headless(std::vector<std::string> args, const std::string& where) {
    args.push_back(where);
    Run run;
    std::ostringstream out, err;
    run.exitCode = RunHeadless(args, files_, clock_, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
  }

  // Runs `args` on both; the GEDCOM file's run must give what the
  // database's gives, after the count of its warnings on standard error.
  void ExpectSame(const std::vector<std::string>& args, const std::string& what) {
    const Run imported = Headless(args, kDatabase);
    const Run opened = Headless(args, kGedcom);
    EXPECT_EQ(opened.exitCode, imported.exitCode) << what;
    EXPECT_TRUE(opened.out == imported.out) << what << ": the outputs differ";
    std::string err = opened.err;
    if (err.starts_with("kinspan: " + kGedcom + ": ")) err.erase(0, err.find('\n') + 1);
    EXPECT_EQ(err, imported.err) << what;
  }

  std::int32_t individuals() const { return individuals_; }
  MemoryFileSystem& files() { return files_; }

 private:
  MemoryFileSystem files_;
  FixedClock clock_{CalendarDate{11, 2, 2024}};
  std::int32_t individuals_ = 0;
};

// Every RIN of `host` in one batch, as plain text and as UTF-8 with the
// living hidden and the half-blood relatives and spouses listed. One run
// a form keeps the file read once, so the five files stay quick under the
// sanitizers too.
void ExpectEveryReportSame(const std::filesystem::path& host) {
  OpenedBesideImported both(host);
  ASSERT_GT(both.individuals(), 0) << host;
  std::string rins;
  for (std::int32_t rin = 1; rin <= both.individuals(); ++rin) {
    rins += std::to_string(rin) + "\r\n";
  }
  both.files().Put("C:\\IN\\EVERY.RIN", rins);
  const std::string what = host.filename().string() + " every RIN";
  both.ExpectSame({"--batch", "C:\\IN\\EVERY.RIN"}, what);
  both.ExpectSame({"--batch", "C:\\IN\\EVERY.RIN", "--private", "--utf8", "--half", "--spouses"},
                  what + " --private --half --spouses");
}

TEST(GedcomOpenedTest, EveryReportOfTheSampleIsTheImportedDatabases) {
  ExpectEveryReportSame(KINSPAN_SAMPLE_GEDCOM);
}

TEST(GedcomOpenedTest, EveryReportOfTheOtherProgramsFilesIsTheImportedDatabases) {
  for (const char* name :
       {"bach.ged", "bronte.ged", "kennedy.ged", "washington.ged", "EnglishTudorRoyalFamily.ged"}) {
    ExpectEveryReportSame(std::filesystem::path(KINSPAN_GEDCOM_TEST_DIR) / name);
  }
}

// The people queries, the charts and a batch read the same records.
TEST(GedcomOpenedTest, QueriesAndBatchesAreTheImportedDatabases) {
  OpenedBesideImported both(KINSPAN_SAMPLE_GEDCOM);
  both.files().Put("C:\\IN\\RINS.TXT", "1\r\n17\r\nnone\r\n359\r\n9999\r\n");
  both.ExpectSame({"--list"}, "--list");
  both.ExpectSame({"--find", "rufus ashcombe"}, "--find");
  both.ExpectSame({"--relate", "1", "17", "--rin", "300"}, "--relate");
  both.ExpectSame({"--batch", "C:\\IN\\RINS.TXT", "--jobs", "3"}, "--batch");
  both.ExpectSame({"--rin", "0"}, "a RIN out of range");
  both.ExpectSame({"--pedigree", "--rin", "122"}, "--pedigree");
  both.ExpectSame({"--relate", "122", "--chart", "--rin", "17"}, "--relate --chart");
}

}  // namespace
}  // namespace kinspan
