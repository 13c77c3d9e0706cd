// Headless runs of the real binary as separate processes: a batch on
// several threads, reports from one database directory at once, a full
// disk under the output.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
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
  std::string output;   // empty: <name>.out in the scratch directory
  std::string options;  // more options, ready for the shell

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
    command += run.options;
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

  // A run's output is, for each of its RINs in order, that RIN's report
  // exactly as on its own.
  static void ExpectWhole(const Process& run, const std::map<std::int32_t, std::string>& alone) {
    std::string expectedOut;
    for (std::int32_t rin : run.rins) expectedOut += alone.at(rin);
    EXPECT_EQ(run.err, "") << run.name;
    EXPECT_EQ(run.out, expectedOut) << run.name;
    EXPECT_EQ(run.exitCode, 0) << run.name;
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

// Reports from one directory run side by side: nothing of a report is
// kept beside the database, so each is exactly what it is on its own.
TEST_F(HeadlessProcessesTest, ReportsFromOneDirectoryRunSideBySide) {
  ASSERT_NE(otherRin_, 0);
  const std::map<std::int32_t, std::string> alone = {{rin_, Alone(rin_)},
                                                     {otherRin_, Alone(otherRin_)}};
  ASSERT_NE(alone.at(rin_), alone.at(otherRin_));
  Process first{"first", {rin_, otherRin_, rin_}};
  Process second{"second", {otherRin_, rin_, otherRin_}};
  Process third{"third", {rin_, rin_}};
  RunTogether({&first, &second, &third});
  for (const Process* run : {&first, &second, &third}) ExpectWhole(*run, alone);
  ExpectDatabaseUntouched();
}

// A batch on eight threads writes the same bytes, messages and exit code
// as on one, a RIN out of range and a skipped line in their places.
TEST_F(HeadlessProcessesTest, ABatchOnEightThreadsIsTheBatchOnOne) {
  std::string batch;
  for (std::int32_t rin = 1; rin <= 32767; rin += 2341) batch += std::to_string(rin) + "\n";
  batch += std::to_string(rin_) + "\n40000\nnone\n" + std::to_string(otherRin_) + "\n";
  const fs::path batchFile = Scratch() / "jobs.rin";
  std::ofstream(batchFile) << batch;
  Process one{"jobs1", {}};
  Process eight{"jobs8", {}};
  one.options = " --batch " + ShellQuote(batchFile.string()) + " --jobs 1";
  eight.options = " --batch " + ShellQuote(batchFile.string()) + " --jobs 8";
  RunTogether({&one});
  RunTogether({&eight});
  EXPECT_EQ(one.exitCode, 1);
  EXPECT_NE(one.err.find("RIN 40000: RINs must be between 1 and 32767"), std::string::npos)
      << one.err;
  EXPECT_GT(one.out.size(), 100000U);
  EXPECT_EQ(eight.exitCode, one.exitCode);
  EXPECT_EQ(eight.err, one.err);
  EXPECT_TRUE(eight.out == one.out) << "the outputs differ";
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
  EXPECT_EQ(Slurp(err), "kinspan: standard output: No space left on device\n");
}

}  // namespace
}  // namespace kinspan
