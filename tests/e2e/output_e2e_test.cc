// The printer settings screen in a real terminal, and KINSPN.CFG on disk.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

// The inode of a file, 0 while there is none.
ino_t InodeOf(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Waits until the file at `path` is another than `inode` (each save puts a
// new file in place): a key after Esc must not come so soon that the two
// read as one Alt key.
::testing::AssertionResult WaitForNewFile(const std::string& path, ino_t inode) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    ino_t now = InodeOf(path);
    if (now != 0 && now != inode) return ::testing::AssertionSuccess();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ::testing::AssertionFailure() << path << " was not saved";
}

TEST(OutputE2eTest, SavedTopMarginIsThereNextTime) {
  TempDir work;
  TmuxSession tmux;
  std::string database = work.prefix() + "db";
  WriteDatabase(database);
  Launch(tmux, ShellQuote(database));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  tmux.Press("2");
  ASSERT_TRUE(tmux.WaitFor("Present values:"));
  EXPECT_EQ(Columns(tmux.Capture()[7], 43, 9), "  6 lines");
  tmux.Press("4");
  ASSERT_TRUE(tmux.WaitFor("Number of lines for top margin:"));
  tmux.Type("12");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor(" 12 lines"));
  const std::string configuration = database + "/KINSPN.CFG";
  tmux.Press("s");
  ASSERT_TRUE(WaitForNewFile(configuration, 0));
  ino_t saved = InodeOf(configuration);
  tmux.Press("Escape");  // saves again and shows the menu
  ASSERT_TRUE(WaitForNewFile(configuration, saved));
  ASSERT_TRUE(tmux.WaitFor("Output to the printer will be:"));
  tmux.Press("0");  // proceed: the Identify Starting Individual menu
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));

  EXPECT_EQ(ReadHostFile(configuration),
            "N\r\n 1 \r\n\\015\\   \\   \\   \\   \r\n 1 \r\n\\018\\   \\   \\   \\   \r\n"
            " 12 \r\n 6 \r\n 0 \r\n 0 \r\n 66 \r\n 80 \r\n");

  tmux.Run("clear");
  Launch(tmux, ShellQuote(database));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  tmux.Press("2");
  ASSERT_TRUE(tmux.WaitFor("Present values:"));
  EXPECT_EQ(Columns(tmux.Capture()[7], 43, 9), " 12 lines") << tmux.Dump();
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
}

}  // namespace
}  // namespace kinspan
