// Headless runs of the real binary as separate processes: two reports
// from one database directory at once, a report while another holds the
// directory, a full disk under the output.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/real_file_system.h"
#include "tests/e2e/e2e_support.h"
#include "tests/support/database_builder.h"
#include "tests/support/synthetic_tree.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::map<std::string, std::string> Contents(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory)) {
    files[entry.path().filename().string()] = Slurp(entry.path());
  }
  return files;
}

// One run of `kinspan --rin ... --output OUT DIR`, its output and stderr
// in files named after it.
struct Process {
  Process(std::string name_, std::vector<std::int32_t> rins_, std::string output_ = "")
      : name(std::move(name_)), rins(std::move(rins_)), output(std::move(output_)) {}

  std::string name;
  std::vector<std::int32_t> rins;
  std::string output;  // empty: <name>.out in the scratch directory

  int exitCode = -1;
  std::string out;
  std::string err;
};

// A synthetic tree of 32,767 individuals (a report of one takes about a
// second), written once for the suite.
class HeadlessProcessesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    temp_ = new TempDir;
    fs::create_directory(Database());
    fs::create_directory(Scratch());
    SyntheticTree tree = BuildSyntheticTree();
    DriveMap drives;
    drives.drives = {{'C', "/"}};
    RealFileSystem files(drives);
    Status written = WriteSyntheticTree(files, Database().string() + "/", tree);
    ASSERT_TRUE(written.ok()) << written.message();
    rin_ = tree.MiddleGenerationRin();
    // Another born in the family, some way from the first.
    for (std::int32_t rin = rin_ + 1; rin <= 32767; ++rin) {
      if (tree.bornIn[static_cast<std::size_t>(rin - 1)]) {
        otherRin_ = rin;
        break;
      }
    }
    original_ = new std::map<std::string, std::string>(Contents(Database()));
  }
  static void TearDownTestSuite() {
    delete original_;
    delete temp_;
  }

  static fs::path Database() { return fs::path(temp_->path()) / "db"; }
  static fs::path Scratch() { return fs::path(temp_->path()) / "scratch"; }

  static std::string Command(const Process& run) {
    std::string command = ShellQuote(kBinary);
    for (std::int32_t rin : run.rins) command += " --rin " + std::to_string(rin);
    const std::string output =
        run.output.empty() ? (Scratch() / (run.name + ".out")).string() : run.output;
    command += " --output " + ShellQuote(output) + " " + ShellQuote(Database().string());
    command += " 2>" + ShellQuote((Scratch() / (run.name + ".err")).string());
    command += "; echo $? >" + ShellQuote((Scratch() / (run.name + ".rc")).string());
    return command;
  }

  // Starts every run at once and waits for all of them.
  static void RunTogether(const std::vector<Process*>& runs) {
    std::string script;
    for (const Process* run : runs) script += "(" + Command(*run) + ") & ";
    script += "wait";
    ASSERT_EQ(std::system(script.c_str()), 0) << script;
    for (Process* run : runs) {
      run->exitCode = std::stoi(Slurp(Scratch() / (run->name + ".rc")));
      if (run->output.empty()) run->out = Slurp(Scratch() / (run->name + ".out"));
      run->err = Slurp(Scratch() / (run->name + ".err"));
    }
  }

  // The report of one RIN, from a run on its own.
  static std::string Alone(std::int32_t rin) {
    Process run{"alone-" + std::to_string(rin), {rin}};
    RunTogether({&run});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("Index of Names"), std::string::npos);
    return run.out;
  }

  static std::string BusyLine(std::int32_t rin) {
    return "kinspan: RIN " + std::to_string(rin) + ": Another report is running in " +
           Database().string() + "\n";
  }

  // A run's output is, for each of its RINs in order, that RIN's report
  // exactly as on its own, or nothing and the one-line message that
  // another report was running; at least `written` reports were written.
  static int ExpectWholeOrRefused(const Process& run,
                                  const std::map<std::int32_t, std::string>& alone) {
    std::string expectedOut;
    std::string expectedErr;
    int written = 0;
    for (std::int32_t rin : run.rins) {
      if (run.err.find(BusyLine(rin)) != std::string::npos) {
        expectedErr += BusyLine(rin);
      } else {
        expectedOut += alone.at(rin);
        ++written;
      }
    }
    EXPECT_EQ(run.err, expectedErr) << run.name;
    EXPECT_EQ(run.out, expectedOut) << run.name;
    EXPECT_EQ(run.exitCode, written == static_cast<int>(run.rins.size()) ? 0 : 1) << run.name;
    return written;
  }

  // The database files as they were, and nothing left beside them.
  static void ExpectDatabaseUntouched() { EXPECT_EQ(Contents(Database()), *original_); }

  static TempDir* temp_;
  static std::int32_t rin_;
  static std::int32_t otherRin_;
  static std::map<std::string, std::string>* original_;
};

TempDir* HeadlessProcessesTest::temp_ = nullptr;
std::int32_t HeadlessProcessesTest::rin_ = 0;
std::int32_t HeadlessProcessesTest::otherRin_ = 0;
std::map<std::string, std::string>* HeadlessProcessesTest::original_ = nullptr;

// Two processes reporting from one directory at once never mix their work
// files or KS.IDX: each report is exactly what it is on its own, or is
// refused with the message (when the other held the directory longer
// than the wait); the two runs together write every report at least once.
TEST_F(HeadlessProcessesTest, TwoAtOnceNeverMixTheirWork) {
  ASSERT_NE(otherRin_, 0);
  const std::map<std::int32_t, std::string> alone = {{rin_, Alone(rin_)},
                                                     {otherRin_, Alone(otherRin_)}};
  ASSERT_NE(alone.at(rin_), alone.at(otherRin_));
  Process first{"first", {rin_, otherRin_}};
  Process second{"second", {otherRin_, rin_}};
  RunTogether({&first, &second});
  int written = ExpectWholeOrRefused(first, alone) + ExpectWholeOrRefused(second, alone);
  EXPECT_GE(written, 2);
  ExpectDatabaseUntouched();
}

// While something else holds the directory's lock, a report waits a
// little and then gives up with the message; when the holder lets go
// during the wait, the report is written whole.
TEST_F(HeadlessProcessesTest, AReportWaitsForTheLockThenGivesUp) {
  const std::string whole = Alone(rin_);
  DriveMap drives;
  drives.drives = {{'C', "/"}};
  RealFileSystem files(drives);
  std::unique_ptr<FileLock> holder;
  bool busy = false;
  const std::string lockPath = Database().string() + "/KS.LCK";
  ASSERT_TRUE(files.LockFile(lockPath, {}, &holder, &busy).ok());

  Process refused{"refused", {rin_}};
  RunTogether({&refused});
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, BusyLine(rin_));
  EXPECT_EQ(refused.out, "");

  Process waited{"waited", {rin_}};
  std::thread letGo([&holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.reset();
  });
  RunTogether({&waited});
  letGo.join();
  EXPECT_EQ(waited.exitCode, 0) << waited.err;
  EXPECT_EQ(waited.out, whole);
  ExpectDatabaseUntouched();
}

// A full disk under the output: one line that says so, a failing exit,
// and the database as it was.
TEST_F(HeadlessProcessesTest, AFullDiskUnderTheOutput) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  Process full{"full", {rin_}, "/dev/full"};
  RunTogether({&full});
  EXPECT_EQ(full.exitCode, 1);
  EXPECT_EQ(std::count(full.err.begin(), full.err.end(), '\n'), 1) << full.err;
  EXPECT_NE(full.err.find("/dev/full: No space left on device"), std::string::npos) << full.err;
  ExpectDatabaseUntouched();
}

// A report small enough to wait in the output buffer until the end meets
// the full device only at the last flush: that is a failure too.
TEST(HeadlessStandardOutputTest, AFullStandardOutputIsAFailure) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "this system has no /dev/full";
  TempDir temp;
  DatabaseBuilder db;
  db.Person("Ole", "Berg", 'M');
  DriveMap drives;
  drives.drives = {{'C', "/"}};
  RealFileSystem files(drives);
  db.WriteTo(files, temp.prefix());
  const std::string err = temp.prefix() + "err";
  const std::string rc = temp.prefix() + "rc";
  const std::string command = ShellQuote(kBinary) + " --rin 1 " + ShellQuote(temp.path()) +
                              " >/dev/full 2>" + ShellQuote(err) + "; echo $? >" + ShellQuote(rc);
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(Slurp(rc), "1\n");
  EXPECT_EQ(Slurp(err), "kinspan: standard output: write error\n");
}

}  // namespace
}  // namespace kinspan
