// Host paths as the user types them: messages show them as typed, a
// leading "~" is the home directory and a full path stands alone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/real_file_system.h"
#include "shell/file_name.h"
#include "shell/headless.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

int RunWith(FileSystem& files, const std::vector<std::string>& args, std::string* out, std::string* err) {
  // The clock is fixed so that the result does not depend on the day the tests run.
  FixedClock clock{CalendarDate{3, 7, 1991}};
  std::ostringstream outStream;
  std::ostringstream errStream;
  int code = RunHeadless(args, files, clock, outStream, errStream);
  *out = outStream.str();
  *err = errStream.str();
  return code;
}

TEST(HostPathsTest, MessagesNameTheDatabaseFilesWithTheSeparatorTyped) {
  TempDir temp;
  const std::string dir = temp.prefix() + "db";
  fs::create_directory(dir);
  // With NAME2.DAT there, the directory passes as a database and the run fails at INDIV2.DAT,
  // whose full path the message then has to build. The directory was typed with "/" and without a
  // closing separator, so a backslash anywhere in the message would mean the wrong one was added.
  std::ofstream(dir + "/NAME2.DAT") << std::string(42, '\0');
  RealFileSystem files;
  std::string out;
  std::string err;
  EXPECT_EQ(RunWith(files, {"--rin", "1", dir}, &out, &err), kHeadlessBadUse);
  EXPECT_NE(err.find(dir + "/INDIV2.DAT"), std::string::npos) << err;
  EXPECT_EQ(err.find('\\'), std::string::npos) << err;
}

TEST(HostPathsTest, ATildeLeadsToTheHomeDirectory) {
  TempDir home;
  RealFileSystem setup;
  fs::create_directory(home.prefix() + "db");
  AshFamily().WriteTo(setup, home.prefix() + "db/");
  std::ofstream(home.prefix() + "rins.txt") << "1\n";
  // The lookup answers null for each variable, so the tester's own environment has no say. The
  // home directory is then set by hand to the temporary one.
  DriveMap drives = DriveMap::FromEnvironment([](const char*) { return nullptr; });
  drives.home = home.path();
  RealFileSystem files(drives);
  std::string out;
  std::string err;
  EXPECT_EQ(
      RunWith(files, {"--batch", "~/rins.txt", "--output", "~/report.txt", "~/db"}, &out, &err),
      kHeadlessAllWritten)
      << err;
  // The report is opened by its real path, which shows that "~" was resolved for the output as
  // well as for the batch file and the database.
  std::ifstream report(home.prefix() + "report.txt");
  std::string text((std::istreambuf_iterator<char>(report)), {});
  EXPECT_NE(text.find("Relatives of "), std::string::npos) << text;
}

TEST(TypedFilePathTest, ANameIsInTheDatabaseDirectoryUnlessItStandsAlone) {
  struct Case {
    const char* name;
    const char* path;
  };
  // A tilde counts as the home directory only with a separator after it, of either kind, so
  // "~rins.txt" is a plain file name. A letter and a colon stand alone even without a separator,
  // as in "D:R122.HTM", but a digit is no drive, so "1:R.HTM" goes into the database directory.
  const Case cases[] = {
      {"INPUT.RIN", "C:\\DB\\INPUT.RIN"},
      {"SUB\\RINS.TXT", "C:\\DB\\SUB\\RINS.TXT"},
      {"~/rins.txt", "~/rins.txt"},
      {"~\\RINS.TXT", "~\\RINS.TXT"},
      {"~rins.txt", "C:\\DB\\~rins.txt"},
      {"/home/me/reports/r122.htm", "/home/me/reports/r122.htm"},
      {"\\PAF\\R122.HTM", "\\PAF\\R122.HTM"},
      {"a:\\r122.htm", "a:\\r122.htm"},
      {"D:R122.HTM", "D:R122.HTM"},
      {"1:R.HTM", "C:\\DB\\1:R.HTM"},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedFilePath("C:\\DB\\", c.name), c.path) << c.name;
}

// The report file as it is kept and shown: a plain name in capitals, a
// host path with the letters typed.
TEST(ReportFilePathTest, CapitalsUnlessThePathIsTheHosts) {
  struct Case {
    const char* databaseDir;
    const char* name;
    const char* path;
  };
  // A name that starts with "/" or "~/" keeps its letters. The directory is judged differently:
  // "/tmp/db/" is put in capitals, while "~/paf/family/" stays as typed and only the name added to
  // it is raised, giving "~/paf/family/R122.HTM". A name with a drive or a leading backslash drops
  // the directory and is raised whole.
  const Case cases[] = {
      {"C:\\paf\\", "r122.htm", "C:\\PAF\\R122.HTM"},
      {"/tmp/db/", "r122.htm", "/TMP/DB/R122.HTM"},
      {"~/paf/family/", "r122.htm", "~/paf/family/R122.HTM"},
      {"C:\\PAF\\", "/home/me/Reports/r122.htm", "/home/me/Reports/r122.htm"},
      {"C:\\PAF\\", "~/Reports/r122.htm", "~/Reports/r122.htm"},
      {"/tmp/db/", "a:\\out\\r122.htm", "A:\\OUT\\R122.HTM"},
      {"/tmp/db/", "\\out\\r122.htm", "\\OUT\\R122.HTM"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReportFilePath(c.databaseDir, c.name), c.path) << c.databaseDir << c.name;
  }
}

}  // namespace
}  // namespace kinspan
