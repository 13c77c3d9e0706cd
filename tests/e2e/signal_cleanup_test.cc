// A signal from outside during a report ends the real binary without
// leaving its work files (or its lock file) in the database directory.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "host/real_file_system.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/synthetic_tree.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& directory) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

const std::set<std::string> kDatabase = {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"};

// A synthetic tree of 32,767 individuals, whose middle report takes about
// a second: long enough to be stopped half way.
class SignalCleanupTest : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() {
    temp_ = new TempDir;
    fs::create_directory(Database());
    SyntheticTree tree = BuildSyntheticTree();
    DriveMap drives;
    drives.drives = {{'C', "/"}};
    RealFileSystem files(drives);
    Status written = WriteSyntheticTree(files, Database().string() + "/", tree);
    ASSERT_TRUE(written.ok()) << written.message();
    rin_ = tree.MiddleGenerationRin();
  }
  static void TearDownTestSuite() { delete temp_; }

  static fs::path Database() { return fs::path(temp_->path()) / "db"; }

  // Starts `kinspan --rin R --output OUT DIR`, without a core dump.
  static pid_t StartReport() {
    const std::string rin = std::to_string(rin_);
    const std::string output = (fs::path(temp_->path()) / "report.txt").string();
    const std::string database = Database().string();
    pid_t pid = fork();
    if (pid == 0) {
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      int null = open("/dev/null", O_WRONLY);
      dup2(null, STDERR_FILENO);
      execl(kBinary.c_str(), kBinary.c_str(), "--rin", rin.c_str(), "--output", output.c_str(),
            database.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return pid;
  }

  static TempDir* temp_;
  static std::int32_t rin_;
};

TempDir* SignalCleanupTest::temp_ = nullptr;
std::int32_t SignalCleanupTest::rin_ = 0;

TEST_P(SignalCleanupTest, ASignalMidReportLeavesNoWorkFile) {
  const int signal = GetParam();
  ASSERT_EQ(Names(Database()), kDatabase);
  pid_t pid = StartReport();
  ASSERT_GT(pid, 0);
  // The walk is under way once a list of the next generation is there.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  bool walking = false;
  while (!walking && std::chrono::steady_clock::now() < deadline) {
    std::set<std::string> names = Names(Database());
    walking = names.count("PARENTS.DAT") + names.count("CHILDREN.DAT") > 0;
    if (!walking) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  kill(pid, signal);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(walking) << "the report never started its walk";
  ASSERT_TRUE(WIFSIGNALED(status)) << "the report ended before the signal came";
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_EQ(Names(Database()), kDatabase);
}

INSTANTIATE_TEST_SUITE_P(FromOutside, SignalCleanupTest,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT),
                         [](const ::testing::TestParamInfo<int>& param) {
                           return std::string(sigabbrev_np(param.param));
                         });

}  // namespace
}  // namespace kinspan
