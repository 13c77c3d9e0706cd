// A `kinspan-import --force` stopped at any moment, or run again and again
// while reports are made: the directory is one whole database, or it is
// refused until the next import finishes; a report is never a mixture.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"

// POSIX leaves this declaration to the program. Passing it to posix_spawn gives the importer the
// test's own environment.
extern char** environ;

namespace kinspan {
namespace {

namespace fs = std::filesystem;

const std::string kImportBinary = KINSPAN_IMPORT_BINARY;
using Database = std::array<std::string, 3>;

// Starts kinspan-import with its output dropped; the pid.
pid_t StartImport(const std::vector<std::string>& arguments) {
  std::vector<std::string> words = {kImportBinary};
  words.insert(words.end(), arguments.begin(), arguments.end());
  // argv points into the strings of `words`, so `words` must stay unchanged until the spawn. The
  // null pointer at the end marks the end of the list.
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  // No shell stands between, so the pid is the importer's own and a signal sent to it reaches the
  // import itself. posix_spawn returns its error number rather than setting errno.
  const int err = posix_spawn(&pid, kImportBinary.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return err == 0 ? pid : -1;
}

int Wait(pid_t pid) {
  int status = 0;
  // A signal that interrupts the wait is no end of the child, so the call is repeated.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

int Import(const std::vector<std::string>& arguments) {
  const int status = Wait(StartImport(arguments));
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The files are always in this order, so comparing two of these arrays compares all three files
// byte by byte.
Database Read(const fs::path& dir) {
  return {ReadHostFile(dir / "NAME2.DAT"), ReadHostFile(dir / "INDIV2.DAT"),
          ReadHostFile(dir / "MARR2.DAT")};
}

struct ReportRun {
  int exitCode = -1;
  std::string out;
};

// kinspan's headless report of RIN 1, standard error with standard output.
ReportRun Report(const fs::path& dir) {
  const std::string command =
      ShellQuote(kBinary) + " --rin 1 " + ShellQuote(dir.string()) + " 2>&1";
  ReportRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, got);
  const int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// Two GEDCOMs whose databases differ in every file but the marriages, and
// each one's database and report.
class InterruptedImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string text = ReadHostFile(KINSPAN_SAMPLE_GEDCOM);
    ASSERT_FALSE(text.empty());
    std::string renamed = text;
    // Both names have nine letters, so the text keeps its length. The replacement does not contain
    // the old name, so searching again from the same place moves on to the next one.
    for (std::size_t at = 0; (at = renamed.find("Stowmarsh", at)) != std::string::npos;) {
      renamed.replace(at, 9, "Wexcombes");
    }
    ASSERT_NE(renamed, text);
    std::ofstream(Ged(0), std::ios::binary) << text;
    std::ofstream(Ged(1), std::ios::binary) << renamed;
    // Each tree is imported into a directory of its own without interruption, and the results are
    // what the tests compare with. The two must differ, or a mixture could not be told from a
    // whole database.
    for (int i = 0; i < 2; ++i) {
      const fs::path alone = temp_.path() + "/alone" + std::to_string(i);
      ASSERT_EQ(Import({Ged(i), alone.string()}), 0);
      databases_[i] = Read(alone);
      reports_[i] = Report(alone).out;
    }
    ASSERT_NE(databases_[0], databases_[1]);
    ASSERT_NE(reports_[0], reports_[1]);
    // Both tests start with the first tree in the shared directory.
    ASSERT_EQ(Import({Ged(0), Dir().string()}), 0);
  }

  std::string Ged(int i) const { return temp_.prefix() + "tree" + std::to_string(i) + ".ged"; }
  fs::path Dir() const { return temp_.path() + "/db"; }
  // Work directories left beside the database; each found is removed,
  // as only a SIGKILL may leave one.
  int WorkDirectories() const {
    int found = 0;
    for (const auto& entry : fs::directory_iterator(temp_.path())) {
      if (entry.path().filename().string().starts_with("db.kinspan-import")) {
        fs::remove_all(entry.path());
        ++found;
      }
    }
    return found;
  }
  // All three files must come from the same tree: names from one and individuals from the other
  // match neither. Call it only while no import is running, as it reads the files one after
  // another.
  bool Whole() const { return Read(Dir()) == databases_[0] || Read(Dir()) == databases_[1]; }

  TempDir temp_;
  std::array<Database, 2> databases_;
  std::array<std::string, 2> reports_;
};

TEST_F(InterruptedImportTest, AKilledImportLeavesOneDatabaseOrOneTheNextImportFinishes) {
  // The fixed seed repeats the same delays in each run, though the moment an import has reached
  // still varies with the machine.
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delay(0, 30000);  // microseconds; an import takes ~20 ms
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  int kills = 0;
  int refused = 0;
  while (std::chrono::steady_clock::now() < end) {
    // The tree alternates by twos and the signal goes by threes, so both trees meet both signals:
    // SIGKILL falls on stops 0, 3 and 6, with trees 0, 1 and 0.
    const pid_t pid = StartImport({"--force", Ged(kills % 2), Dir().string()});
    ASSERT_GT(pid, 0);
    usleep(static_cast<useconds_t>(delay(random)));
    const bool killed = kills % 3 == 0;
    kill(pid, killed ? SIGKILL : SIGTERM);
    // Until this wait the pid stays reserved even if the import has already finished, so the
    // signal cannot hit another process. After it, nothing is still writing to the directory.
    Wait(pid);
    ++kills;
    // Called after both signals because it also clears up, so what a SIGKILL left is not counted
    // against a later SIGTERM.
    const int left = WorkDirectories();
    if (!killed) {
      EXPECT_EQ(left, 0) << "a SIGTERM must take the work directory away";
    }
    // With the marker present, a report must fail and name the remedy, an import without --force
    // must be refused, and one with it must remove the marker.
    if (fs::exists(Dir() / "KINSPAN.NEW")) {
      ++refused;
      const ReportRun run = Report(Dir());
      EXPECT_NE(run.exitCode, 0);
      EXPECT_NE(run.out.find("kinspan-import --force finishes it"), std::string::npos) << run.out;
      ASSERT_EQ(Import({Ged(0), Dir().string()}), 1) << "without --force it must refuse";
      ASSERT_EQ(Import({"--force", Ged(0), Dir().string()}), 0);
      EXPECT_FALSE(fs::exists(Dir() / "KINSPAN.NEW"));
    }
    ASSERT_TRUE(Whole()) << "after " << kills << " kills";
  }
  // After all the stops, an undisturbed import must still put the second tree in place completely.
  ASSERT_EQ(Import({"--force", Ged(1), Dir().string()}), 0);
  EXPECT_EQ(Read(Dir()), databases_[1]);
  std::printf("%d imports stopped, %d left a marker\n", kills, refused);
}

TEST_F(InterruptedImportTest, ReportsDuringRepeatedImportsAreNeverMixed) {
  std::atomic<bool> stop{false};
  std::thread importer([&] {
    // SetUp left tree 0, so counting from 1 makes the first import a real change. The flag is
    // looked at only between imports, so the join waits for the current one to finish.
    for (int i = 1; !stop; ++i) (void)Import({"--force", Ged(i % 2), Dir().string()});
  });
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int reports = 0;
  int whole = 0;
  while (std::chrono::steady_clock::now() < end) {
    const ReportRun run = Report(Dir());
    ++reports;
    if (run.exitCode != 0) continue;  // refused: the database changed while it was read
    ++whole;
    EXPECT_TRUE(run.out == reports_[0] || run.out == reports_[1]) << run.out;
  }
  stop = true;
  importer.join();
  // Had every report been refused, the comparison above would never have run.
  EXPECT_GT(whole, 0);
  std::printf("%d reports, %d written\n", reports, whole);
}

}  // namespace
}  // namespace kinspan
