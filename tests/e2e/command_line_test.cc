// How both programs answer their command line before they do any work:
// the version, and an option they do not know.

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

struct ProcessRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `binary` with `arguments` (shell words), no terminal, no input.
ProcessRun RunProgram(const std::string& binary, const std::string& arguments) {
  TempDir temp;
  const fs::path out = fs::path(temp.path()) / "out";
  const fs::path err = fs::path(temp.path()) / "err";
  const std::string command = "timeout 20 " + ShellQuote(binary) + " " + arguments +
                              " </dev/null >" + ShellQuote(out.string()) + " 2>" +
                              ShellQuote(err.string());
  int status = std::system(("sh -c " + ShellQuote(command)).c_str());
  ProcessRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

TEST(CommandLineTest, AnUnknownOptionIsOneLineAndExitTwo) {
  struct Case {
    std::string binary;
    std::string arguments;
    std::string message;
  };
  const Case cases[] = {
      {KINSPAN_BINARY, "-V", "kinspan: unknown option -V (try --help)\n"},
      {KINSPAN_BINARY, "--colour /tmp", "kinspan: unknown option --colour (try --help)\n"},
      {KINSPAN_BINARY, "--rin 1 -V /tmp", "kinspan: unknown option -V (try --help)\n"},
      {KINSPAN_IMPORT_BINARY, "-V a.ged db", "kinspan-import: unknown option -V (try --help)\n"},
  };
  for (const Case& c : cases) {
    ProcessRun run = RunProgram(c.binary, c.arguments);
    EXPECT_EQ(run.exitCode, 2) << c.arguments;
    EXPECT_EQ(run.err, c.message) << c.arguments;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
}

TEST(CommandLineTest, BothProgramsTellTheirVersion) {
  for (const std::string& binary :
       {std::string(KINSPAN_BINARY), std::string(KINSPAN_IMPORT_BINARY)}) {
    ProcessRun run = RunProgram(binary, "--version");
    const std::string name = fs::path(binary).filename().string();
    EXPECT_EQ(run.exitCode, 0) << name;
    EXPECT_EQ(run.out.rfind(name + " ", 0), 0U) << run.out;
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << run.out;
    EXPECT_EQ(run.err, "") << name;
  }
}

}  // namespace
}  // namespace kinspan
