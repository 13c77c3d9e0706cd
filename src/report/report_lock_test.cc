#include "report/report_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include "database/record_count.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "report/kin.h"
#include "tests/support/damaged_databases.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";
const std::string kReportFile = "C:\\PAF\\PRINT.DAT";

// A console that can run something of its own at one of its polls, as a
// second copy of the program that starts a report while this one's runs.
class InterruptingConsole : public MemoryConsole {
 public:
  KeyCode PollKey() override {
    if (++polls == atPoll && interrupt) interrupt();
    return MemoryConsole::PollKey();
  }
  int polls = 0;
  int atPoll = 0;
  std::function<void()> interrupt;
};

struct LockFixture {
  LockFixture() {
    AshFamily().WriteTo(files, kDir);
    settings.databaseDir = kDir;
    settings.individualCount = ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(0);
    settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
  }

  ReportResult Run(std::int32_t rin, Console& console, OutputDestination destination) {
    OutputSettings run = settings;
    run.destination = destination;
    AppendingReportFile reportFile(files, kReportFile);
    ReportTargets targets{console, files, printer, clock, reportFile};
    ReportWorkspace workspace;
    return RunRelativesReport(targets, rin, run, workspace);
  }

  MemoryFileSystem files;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  OutputSettings settings;
};

// While another report holds the directory, a report says so on row 23,
// waits for a key, and touches nothing: the other's work files and the
// report file stay as they are, and nothing is printed.
TEST(ReportLockTest, AReportWhileAnotherRunsSaysSoAndTouchesNothing) {
  LockFixture f;
  f.files.Put(kDir + "KS.IDX", "ASH, Dad - i\r\n");
  f.files.Put(kDir + "PARENTS.DAT", " 1 \r\n");
  f.files.Put(kReportFile, "the other report so far\r\n");
  std::unique_ptr<FileLock> other;
  bool busy = false;
  ASSERT_TRUE(f.files.LockFile(kDir + kReportLockFile, {}, &other, &busy).ok());

  for (OutputDestination destination : {OutputDestination::File, OutputDestination::Printer}) {
    MemoryConsole console;
    console.PushKeyAfterPolls('x', 1 << 30);  // pressed only when asked for
    ReportResult result = f.Run(kAmy, console, destination);
    EXPECT_EQ(result.outcome, ReportOutcome::Busy);
    EXPECT_EQ(result.message, "Another report is running in C:\\PAF");
    EXPECT_TRUE(console.scriptEmpty());
    EXPECT_EQ(console.screen().TrimmedRow(23), "");  // blanked after the key
  }
  EXPECT_EQ(f.files.Get(kDir + "KS.IDX"), "ASH, Dad - i\r\n");
  EXPECT_EQ(f.files.Get(kDir + "PARENTS.DAT"), " 1 \r\n");
  EXPECT_EQ(f.files.Get(kReportFile), "the other report so far\r\n");
  EXPECT_TRUE(f.printer.jobs().empty());

  other.reset();
  MemoryConsole console;
  EXPECT_EQ(f.Run(kAmy, console, OutputDestination::File).outcome, ReportOutcome::Written);
  EXPECT_FALSE(f.files.Exists(kDir + "KS.IDX"));
  EXPECT_FALSE(f.files.Exists(kDir + kReportLockFile));
}

// The message stands on row 23 in the message colours while it waits.
class WatchingConsole : public MemoryConsole {
 public:
  KeyCode WaitKey() override {
    row = screen().TrimmedRow(23);
    colours = {screen().At(23, 1).foreground, screen().At(23, 1).background};
    return MemoryConsole::WaitKey();
  }
  std::string row;
  std::pair<int, int> colours;
};

TEST(ReportLockTest, TheMessageIsOneLineOfTheReport) {
  LockFixture f;
  std::unique_ptr<FileLock> other;
  bool busy = false;
  ASSERT_TRUE(f.files.LockFile(kDir + kReportLockFile, {}, &other, &busy).ok());
  WatchingConsole console;
  console.PushKeyAfterPolls(kKeyEnter, 1 << 30);
  EXPECT_EQ(f.Run(kAmy, console, OutputDestination::File).outcome, ReportOutcome::Busy);
  EXPECT_EQ(console.row, "Another report is running in C:\\PAF.  Hit <Enter>");
  EXPECT_EQ(console.colours, (std::pair<int, int>{14, 4}));
}

// A second report started at any moment of a first one is refused, and
// the first goes on to the end as if alone.
TEST(ReportLockTest, ASecondReportAtAnyMomentLeavesTheFirstWhole) {
  std::string alone;
  {
    LockFixture f;
    MemoryConsole console;
    ASSERT_EQ(f.Run(kAmy, console, OutputDestination::File).outcome, ReportOutcome::Written);
    alone = f.files.Get(kReportFile);
  }
  int polls = 0;
  {
    LockFixture f;
    InterruptingConsole console;
    f.Run(kAmy, console, OutputDestination::File);
    polls = console.polls;
  }
  ASSERT_GT(polls, 5);
  for (int at = 1; at <= polls; ++at) {
    SCOPED_TRACE("the second report at poll " + std::to_string(at));
    LockFixture f;
    InterruptingConsole console;
    console.atPoll = at;
    ReportResult second;
    console.interrupt = [&] {
      MemoryConsole other;
      other.PushKeyAfterPolls(kKeyEnter, 1 << 30);
      second = f.Run(kDad, other, OutputDestination::File);
    };
    ASSERT_EQ(f.Run(kAmy, console, OutputDestination::File).outcome, ReportOutcome::Written);
    EXPECT_EQ(second.outcome, at == 1 ? ReportOutcome::Written : ReportOutcome::Busy);
    if (at > 1) {
      EXPECT_EQ(f.files.Get(kReportFile), alone);
    }
  }
}

// A directory that takes no lock file takes no work files either: the
// report keeps them in a private directory, and what is in the database
// directory is left alone, since without the lock it may be another's.
class NoLocksFileSystem : public MemoryFileSystem {
 public:
  Status LockFile(const std::string& path, std::chrono::milliseconds,
                  std::unique_ptr<FileLock>* lock, bool* busy) override {
    lock->reset();
    *busy = false;
    return Status::FromErrno(path, ENOLCK);
  }
};

TEST(ReportLockTest, NoLockMeansAPrivateWorkDirectory) {
  NoLocksFileSystem files;
  AshFamily().WriteTo(files, kDir);
  files.Put(kDir + "KS.IDX", "somebody else's\r\n");
  OutputSettings settings;
  settings.databaseDir = kDir;
  settings.destination = OutputDestination::File;
  settings.individualCount = kAshPeople;
  settings.marriageCount = 4;
  MemoryConsole console;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{3, 7, 1991}};
  AppendingReportFile reportFile(files, kReportFile);
  ReportTargets targets{console, files, printer, clock, reportFile};
  ReportWorkspace workspace;
  ReportResult result = RunRelativesReport(targets, kAmy, settings, workspace);
  EXPECT_EQ(result.outcome, ReportOutcome::Written) << result.message;
  EXPECT_NE(files.Get(kReportFile).find("ASH, Amy - i"), std::string::npos);
  EXPECT_EQ(files.Get(kDir + "KS.IDX"), "somebody else's\r\n");
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(files.ListDirectory("C:\\TEMP", &entries).ok());
  EXPECT_TRUE(entries.empty());
}

TEST(ReportLockTest, MessageNamesTheDirectoryAsTheUserKnowsIt) {
  EXPECT_EQ(ReportRunningMessage("C:\\PAF\\DATA\\"), "Another report is running in C:\\PAF\\DATA");
  EXPECT_EQ(ReportRunningMessage("/home/ann/tree/"), "Another report is running in /home/ann/tree");
  EXPECT_EQ(ReportRunningMessage("C:\\"), "Another report is running in C:\\");
  EXPECT_EQ(ReportRunningMessage("/"), "Another report is running in /");
}

}  // namespace
}  // namespace kinspan
