// Headless reports to a name that an attacker keeps turning between a
// harmless file and a database file: the database is never written.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "host/clock.h"
#include "host/real_file_system.h"
#include "shell/headless.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

// One thread keeps turning the link while this one runs reports to it for three seconds, comparing
// the database file with its first bytes after each round of formats.
TEST(HeadlessOutputRaceTest, ALinkSwappedOntoTheDatabaseNeverChangesIt) {
  TempDir temp;
  const std::string dir = temp.prefix() + "DB";
  fs::create_directory(dir);
  RealFileSystem files;
  AshFamily().WriteTo(files, dir + "/");
  // Read before the swapper starts, so it holds what WriteTo left.
  const std::string database = ReadHostFile(dir + "/INDIV2.DAT");
  const std::string link = temp.prefix() + "L";
  const std::string harmless = temp.prefix() + "harmless";
  const std::string swap = temp.prefix() + "L.swap";

  std::atomic<bool> stop{false};
  std::thread swapper([&] {
    for (bool onDatabase = false; !stop; onDatabase = !onDatabase) {
      // create_symlink throws if the name exists; remove just returns false when there is nothing
      // to remove, as on the first pass.
      fs::remove(swap);
      fs::create_symlink(onDatabase ? dir + "/INDIV2.DAT" : harmless, swap);
      // The rename replaces the link in one step, so once made its name is never missing between
      // two targets.
      fs::rename(swap, link);
    }
  });
  FixedClock clock{CalendarDate{3, 7, 1991}};
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int runs = 0;
  while (std::chrono::steady_clock::now() < end) {
    for (const char* format : {"text", "html", "pdf"}) {
      std::ostringstream out;
      std::ostringstream err;
      (void)RunHeadless({"--rin", "1", "--format", format, "--output", link, dir}, files, clock,
                        out, err);
      ++runs;
    }
    ASSERT_EQ(ReadHostFile(dir + "/INDIV2.DAT"), database) << "after " << runs << " runs";
  }
  // Must come before join, since the swapper loops until it sees it.
  stop = true;
  swapper.join();
  EXPECT_EQ(ReadHostFile(dir + "/INDIV2.DAT"), database);
  // Each round adds 3 runs, so passing takes at least 11 rounds, 33 runs.
  EXPECT_GT(runs, 30);
}

}  // namespace
}  // namespace kinspan
