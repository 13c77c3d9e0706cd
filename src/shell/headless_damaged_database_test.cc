// Headless reports from damaged databases (tests/support/damaged_databases.h):
// a whole report for each RIN, or one line that says why not.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "shell/headless.h"
#include "tests/support/damaged_databases.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

int RunKinspan(FileSystem& files, const std::vector<std::string>& args, std::ostringstream& out,
               std::ostringstream& err) {
  FixedClock clock{CalendarDate{3, 7, 1991}};
  return RunHeadless(args, files, clock, out, err);
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// Each RIN from 0 to past the end: a report with its index, or a line on
// standard error; together one of the two for every RIN, and the exit
// status says whether any was refused. An HTML page, whose RINs are all
// looked at before it is written, tells each refusal once too.
TEST(HeadlessDamagedDatabaseTest, EveryRinGetsAReportOrOneLine) {
  struct Form {
    const char* format;
    const char* index;  // once in each report's index
  };
  for (const Form form :
       {Form{"text", "Index of Names"}, Form{"html", "<section class=\"index\""}}) {
    const char* format = form.format;
    std::vector<std::string> args = {"--format", format};
    const int rins = kAshPeople + 2;
    for (int rin = 0; rin < rins; ++rin) {
      args.push_back("--rin");
      args.push_back(std::to_string(rin));
    }
    args.push_back(kDir);
    for (const DamageCase& damage : DamageCases()) {
      SCOPED_TRACE(std::string(format) + ": " + damage.what);
      MemoryFileSystem files;
      WriteDamagedDatabase(files, kDir, damage);
      const auto original = DatabaseFileContents(files, kDir);
      std::ostringstream out;
      std::ostringstream err;
      const int exitCode = RunKinspan(files, args, out, err);
      const std::size_t reports = Count(out.str(), form.index);
      const std::size_t refusals = Count(err.str(), "\n");
      EXPECT_EQ(reports + refusals, static_cast<std::size_t>(rins)) << err.str();
      EXPECT_EQ(Count(err.str(), "kinspan: RIN "), refusals) << err.str();
      EXPECT_EQ(exitCode, refusals == 0 ? kHeadlessAllWritten : kHeadlessSomeNotWritten);
      EXPECT_EQ(DatabaseFileContents(files, kDir), original);
    }
  }
}

// Headers that hold no count can only be told about.
TEST(HeadlessDamagedDatabaseTest, HeadersCutShortAreToldAbout) {
  for (const char* name : {"INDIV2.DAT", "MARR2.DAT"}) {
    SCOPED_TRACE(name);
    MemoryFileSystem files;
    WriteDamagedDatabase(files, kDir, DamageCase{"none", nullptr, nullptr});
    files.Put(kDir + name, " 12");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunKinspan(files, {"--rin", "1", kDir}, out, err), kHeadlessBadUse);
    EXPECT_EQ(err.str(), "kinspan: C:\\PAF\\ holds no readable PAF database: C:\\PAF\\" +
                             std::string(name) + ": 3 bytes, shorter than its 21-byte header\n");
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
}  // namespace kinspan
