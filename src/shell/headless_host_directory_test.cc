// A headless report on the host's file system, in a database directory
// copied from a DOS disk (lower-case names) among many other files.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/real_file_system.h"
#include "shell/headless.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

// The database directory is read once to match the database's names in
// any letter case, not again for every record a report reads.
TEST(HeadlessHostDirectoryTest, TheReportsOwnFilesDoNotMakeItReadItsDirectoryAgain) {
  TempDir temp;
  const std::string dir = temp.prefix() + "db";
  RealFileSystem setup;
  fs::create_directory(dir);
  AshFamily().WriteTo(setup, dir + "/");
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    fs::rename(dir + "/" + name, dir + "/" + lower);
  }
  for (int i = 0; i < 50; ++i) std::ofstream(dir + "/other" + std::to_string(i) + ".txt") << i;
  timespec old[2] = {{1000000000, 0}, {1000000000, 0}};  // nobody changed it lately
  ASSERT_EQ(utimensat(AT_FDCWD, dir.c_str(), old, 0), 0);

  RealFileSystem files;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunHeadless({"--rin", "3", "--rin", "1", dir}, files, clock, out, err), 0)
      << err.str();
  EXPECT_NE(out.str().find("Amy"), std::string::npos) << out.str();
  EXPECT_LE(files.directoryScans(), 1);
}

}  // namespace
}  // namespace kinspan
