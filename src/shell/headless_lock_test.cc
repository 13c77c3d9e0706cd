// Headless reports while another report runs in the same database
// directory.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "report/report_lock.h"
#include "shell/headless.h"
#include "tests/support/damaged_databases.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

int RunKinspan(FileSystem& files, std::vector<std::string> args, std::ostringstream& out,
               std::ostringstream& err) {
  std::vector<char*> argv;
  std::string program = "kinspan";
  argv.push_back(program.data());
  for (std::string& arg : args) argv.push_back(arg.data());
  FixedClock clock{CalendarDate{3, 7, 1991}};
  return RunHeadless(static_cast<int>(argv.size()), argv.data(), files, clock, out, err);
}

// Each RIN gets the one-line message and the run exits with 1; nothing is
// written for them, and once the other report is done they are reported.
TEST(HeadlessLockTest, EachRinSaysAnotherReportIsRunning) {
  MemoryFileSystem files;
  AshFamily().WriteTo(files, kDir);
  std::unique_ptr<FileLock> other;
  bool busy = false;
  ASSERT_TRUE(files.LockFile(kDir + kReportLockFile, {}, &other, &busy).ok());

  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunKinspan(files, {"--rin", "3", "--rin", "1", "--output", "C:\\R.TXT", kDir}, out, err),
            kHeadlessSomeNotWritten);
  EXPECT_EQ(err.str(),
            "kinspan: RIN 3: Another report is running in C:\\PAF\n"
            "kinspan: RIN 1: Another report is running in C:\\PAF\n");
  EXPECT_EQ(files.Get("C:\\R.TXT"), "");
  EXPECT_EQ(out.str(), "");

  other.reset();
  err.str("");
  EXPECT_EQ(RunKinspan(files, {"--rin", "3", "--rin", "1", "--output", "C:\\R.TXT", kDir}, out, err),
            kHeadlessAllWritten);
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(files.Get("C:\\R.TXT").find("Index of Names"), std::string::npos);
}

}  // namespace
}  // namespace kinspan
