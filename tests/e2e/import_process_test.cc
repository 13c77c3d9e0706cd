// The real kinspan-import as a separate process: arguments it must refuse
// and input it must refuse in bounded time and memory.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

const std::string kImportBinary = KINSPAN_IMPORT_BINARY;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ImportRun {
  int exitCode = -1;  // 124 when the time ran out
  std::string err;
};

// Runs kinspan-import with the arguments (shell words) in `directory`,
// stopped after `seconds` and held to `megabytes` of memory.
ImportRun Import(const fs::path& directory, const std::string& arguments, int seconds = 20,
           int megabytes = 512) {
  const fs::path err = directory / "import.err";
  const std::string command = "cd " + ShellQuote(directory.string()) + " && ulimit -v " +
                              std::to_string(megabytes * 1024) + " && timeout " +
                              std::to_string(seconds) + " " + ShellQuote(kImportBinary) + " " +
                              arguments + " >/dev/null 2>" + ShellQuote(err.string());
  ImportRun run;
  int status = std::system(("sh -c " + ShellQuote(command)).c_str());
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = Slurp(err);
  return run;
}

constexpr char kTinyGedcom[] = "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Smith/\n0 TRLR\n";

TEST(ImportProcessTest, AnEmptyPathIsABadArgument) {
  TempDir temp;
  const fs::path dir = temp.path();
  std::ofstream(dir / "tree.ged") << kTinyGedcom;
  for (const char* arguments : {"tree.ged ''", "'' db", "--force tree.ged ''"}) {
    ImportRun run = Import(dir, arguments);
    EXPECT_EQ(run.exitCode, 2) << arguments << ": " << run.err;
    EXPECT_NE(run.err.find("kinspan-import: "), std::string::npos) << arguments;
  }
  EXPECT_FALSE(fs::exists(dir / "db"));
}

// An endless line is refused with a message long before it fills the
// memory or the time allowed.
TEST(ImportProcessTest, AnEndlessLineIsRefusedQuickly) {
  if (!fs::exists("/dev/zero")) GTEST_SKIP() << "this system has no /dev/zero";
  TempDir temp;
  const fs::path dir = temp.path();
  ImportRun run = Import(dir, "/dev/zero db", 20, 256);
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("line 1"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("longer than"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "db"));
}

}  // namespace
}  // namespace kinspan
