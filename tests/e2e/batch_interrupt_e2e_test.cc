// Ctrl+C in a long batch of the real binary: interactively it stops the
// batch after the report it breaks off, and the closing step follows;
// without a terminal SIGINT ends the run at once, leaving no temporary.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/real_file_system.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/synthetic_tree.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace kinspan {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBatchRins = 200;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

// The 32,767-person synthetic tree, written once for the suite, with a
// batch file of 200 RINs spread over it: minutes of reports.
class BatchInterruptE2eTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = new TempDir;
    fs::create_directory(Database());
    DriveMap drives;
    drives.drives = {{'C', "/"}};
    RealFileSystem files(drives);
    Status written = WriteSyntheticTree(files, Database().string() + "/", BuildSyntheticTree());
    ASSERT_TRUE(written.ok()) << written.message();
    std::ofstream batch(Database() / "INPUT.RIN", std::ios::binary);
    for (int i = 0; i < kBatchRins; ++i) batch << 1 + i * (32767 / kBatchRins) << "\r\n";
  }
  static void TearDownTestSuite() { delete temp_; }

  static fs::path Database() { return fs::path(temp_->path()) / "db"; }

  TempDir work;
  static TempDir* temp_;
};

TempDir* BatchInterruptE2eTest::temp_ = nullptr;

TEST_F(BatchInterruptE2eTest, CtrlCStopsTheWholeBatchAndTheClosingStepFollows) {
  const fs::path document = Database() / "PRINT.HTM";
  fs::remove(document);
  TmuxSession tmux;
  tmux.Resize(80, 24);
  Launch(tmux, ShellQuote(Database().string()));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  tmux.Press("3");
  ASSERT_TRUE(tmux.WaitFor("Location and name of file:"));
  tmux.Type("PRINT.HTM");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("3");
  ASSERT_TRUE(tmux.WaitFor("Location and name of input file:"));
  tmux.Press("Enter");  // INPUT.RIN
  // A report under way: its key line stands on the short terminal's last row.
  ASSERT_TRUE(tmux.WaitFor("Hit any key to quit"));
  tmux.Press("C-c");
  ASSERT_TRUE(tmux.WaitFor("Hit <Enter>"));
  EXPECT_TRUE(tmux.WaitFor("Ctrl+C stopped the batch;"));
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));

  const std::string html = Slurp(document);
  EXPECT_LT(Count(html, "<article"), static_cast<std::size_t>(kBatchRins)) << html.size();
  EXPECT_GE(Count(html, "<article"), 1U);
  EXPECT_EQ(Count(html, "Ctrl+C stopped the batch;"), 1U);
}

// Starts the program with SIGINT at its default, whatever this process
// was given, and the streams on /dev/null.
pid_t Spawn(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return pid;
}

// Waits for the process up to `deadline`; false when it is still running.
bool Reap(pid_t pid, int* status, std::chrono::seconds deadline) {
  const Clock::time_point end = Clock::now() + deadline;
  while (waitpid(pid, status, WNOHANG) == 0) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The file written beside `output` while the run is under way, once it
// holds a byte; empty when there is none.
fs::path AsideOf(const fs::path& output) {
  const std::string lead = "." + output.filename().string() + ".";
  for (const fs::directory_entry& entry : fs::directory_iterator(output.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(lead, 0) == 0 && fs::file_size(entry.path()) > 0) return entry.path();
  }
  return {};
}

// SIGINT mid-batch ends the run as SIGINT ends a program (the shell says
// 130) and nothing is left: the output is written beside its name and
// renamed only at the end, and the signal removes what was written.
TEST_F(BatchInterruptE2eTest, SigintEndsAHeadlessBatchAtOnce) {
  for (const char* name : {"out.txt", "out.html"}) {
    SCOPED_TRACE(name);
    const fs::path output = fs::path(work.path()) / name;
    const pid_t pid = Spawn({kBinary, "--batch", (Database() / "INPUT.RIN").string(), "--output",
                             output.string(), Database().string()});
    ASSERT_GT(pid, 0);
    // Under way: the first bytes are out.
    while (AsideOf(output).empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(kill(pid, SIGINT), 0);
    int status = 0;
    ASSERT_TRUE(Reap(pid, &status, std::chrono::seconds(10))) << "still running";
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(work.path())) {
      left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace kinspan
