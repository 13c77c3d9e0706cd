#include "shell/start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "shell/driver.h"
#include "database/record_count.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/database_builder.h"
#include "tests/support/recording_console.h"
#include "tests/support/screen_assertions.h"

namespace kinspan {
namespace {

const char kDir[] = "C:\\DB\\";
const std::string kMenuTitle = "Identify Starting Individual";

// A memory file system that a test can make fail or change under the
// program: an append (or a write to a file opened for appending) that
// fails, another writer adding to a file after each, whole reads that
// fail or that another writer follows, and input files read as they are
// at each line.
class ScriptedFiles : public MemoryFileSystem {
 public:
  Status AppendFile(const std::string& path, std::string_view contents) override {
    return Append(path, contents, [&] { return MemoryFileSystem::AppendFile(path, contents); });
  }
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    std::unique_ptr<OutputFile> inner;
    if (Status status = MemoryFileSystem::OpenForAppending(path, &inner); !status.ok()) {
      return status;
    }
    *file = std::make_unique<ScriptedOutput>(*this, std::move(inner), path);
    return Status::Ok();
  }
  Status ReadFile(const std::string& path, std::string* contents) override {
    if (!failReading.empty() && MemoryFileSystem::Normalize(path) == failReading) {
      return Status::FromErrno(path, EIO);
    }
    Status status = MemoryFileSystem::ReadFile(path, contents);
    if (afterReadFile) afterReadFile(MemoryFileSystem::Normalize(path));
    return status;
  }
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override {
    if (!Exists(path)) return MemoryFileSystem::OpenForReading(path, file);
    *file = std::make_unique<LiveInput>(*this, path);
    return Status::Ok();
  }

  std::string failWhenHolding;  // appends holding this text fail
  std::function<void()> afterAppend;
  std::string failReading;  // whole reads of this file (as Normalize gives it) fail
  std::function<void(const std::string& key)> afterReadFile;

 private:
  // Reads the file as it is now at each line, as a host file does.
  class LiveInput : public InputFile {
   public:
    LiveInput(MemoryFileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
    Status ReadLine(std::string* line, bool* atEnd) override {
      const std::string contents = files_.Get(path_);
      line->clear();
      *atEnd = position_ >= contents.size();
      if (*atEnd) return Status::Ok();
      std::size_t end = std::min(contents.find('\n', position_), contents.size());
      *line = contents.substr(position_, end - position_);
      if (!line->empty() && line->back() == '\r') line->pop_back();
      position_ = end + 1;
      return Status::Ok();
    }

   private:
    MemoryFileSystem& files_;
    std::string path_;
    std::size_t position_ = 0;
  };
  // An append, by `write`, with the hooks.
  template <typename Write>
  Status Append(const std::string& path, std::string_view contents, Write write) {
    if (!failWhenHolding.empty() && contents.find(failWhenHolding) != std::string_view::npos) {
      return Status::Failure(path + ": disk full");
    }
    Status status = write();
    if (afterAppend) afterAppend();
    return status;
  }
  // Each write an append, with the hooks.
  class ScriptedOutput : public OutputFile {
   public:
    ScriptedOutput(ScriptedFiles& files, std::unique_ptr<OutputFile> inner, std::string path)
        : files_(files), inner_(std::move(inner)), path_(std::move(path)) {}
    Status Write(std::string_view bytes) override {
      return files_.Append(path_, bytes, [&] { return inner_->Write(bytes); });
    }
    Status Close() override { return inner_->Close(); }

   private:
    ScriptedFiles& files_;
    std::unique_ptr<OutputFile> inner_;
    std::string path_;
  };
};

class FailingPrinter : public MemoryPrinter {
 public:
  Status Write(std::string_view bytes) override {
    if (failWrites) return Status::Failure("Printer: out of paper");
    return MemoryPrinter::Write(bytes);
  }
  bool failWrites = false;
};

class StartMenuTest : public ::testing::Test {
 protected:
  StartMenuTest() {
    SetSessionDefaults(session);
    session.settings.databaseDir = kDir;
    session.settings.destination = OutputDestination::File;
    session.settings.outputFile = "C:\\DB\\PRINT.DAT";
  }
  // `count` people named Person1, Person2, ... (the RIN in the given name).
  void BuildPeople(int count) {
    DatabaseBuilder db;
    for (int i = 1; i <= count; ++i) db.Person("Person" + std::to_string(i), "Smith", 'M');
    Write(db);
  }
  void Write(DatabaseBuilder& db) {
    db.WriteTo(files, kDir);
    session.settings.individualCount = static_cast<std::int32_t>(db.families().people.size());
    session.settings.marriageCount = static_cast<std::int32_t>(db.families().marriages.size());
  }
  MainState Run() {
    MainState next = MainState::End;
    try {
      next = RunStartingIndividualMenu(session);
    } catch (const KeyScriptExhausted&) {
      ADD_FAILURE() << "keys ran out at:\n" << ScreenDump(console.screen());
    }
    EXPECT_TRUE(console.scriptEmpty()) << console.keysLeft() << " keys left";
    return next;
  }
  std::string Report() { return files.Get("C:\\DB\\PRINT.DAT"); }
  // How many report titles the report file holds.
  int Reports() {
    std::string text = Report();
    int count = 0;
    for (std::size_t at = text.find("Relatives of "); at != std::string::npos;
         at = text.find("Relatives of ", at + 1)) {
      ++count;
    }
    return count;
  }
  const ScreenBuffer& LastWait() { return console.waits().back(); }
  // How many times a batch of the report of RIN 1 polls the keyboard;
  // its report file is removed again.
  int PollsOfOneReport() {
    files.Put("C:\\DB\\ONE.RIN", "1\r\n");
    console.PushKey('3');
    console.PushText("one.rin\r");
    console.PushKeyForWait(kKeyEnter);
    console.PushKeyForWait('0');
    Run();
    EXPECT_TRUE(files.Remove("C:\\DB\\PRINT.DAT").ok());
    return console.polls();
  }

  RecordingConsole console;
  ScriptedFiles files;
  FailingPrinter printer;
  FixedClock clock{CalendarDate{12, 22, 2026}};
  Host host{console, files, printer, clock};
  Session session{host};
};

TEST_F(StartMenuTest, MenuGeometryAndTheWaysOut) {
  BuildPeople(3);
  struct Case {
    KeyCode key;
    MainState next;
  } cases[] = {{'0', MainState::End}, {kKeyEscape, MainState::End},
               {'4', MainState::OutputLocationMenu}};
  for (const auto& c : cases) {
    console.PushKey(c.key);
    EXPECT_EQ(Run(), c.next);
  }
  const ScreenBuffer& menu = console.waits().front();
  EXPECT_TRUE(TextIs(menu, 10, 25, kMenuTitle)) << ScreenDump(menu);
  EXPECT_TRUE(FrameIs(menu, 10, 20, 16, 58, kDoubleLineFrame)) << ScreenDump(menu);
  EXPECT_TRUE(TextIs(menu, 11, 22, "1.  Know RIN"));
}

TEST_F(StartMenuTest, RinsOutsideTheDatabaseAreRefused) {
  BuildPeople(250);
  for (std::string typed : {"0", "-3", "", "251", "99999"}) {
    console.PushKey('1');
    console.PushText(typed + "\r");
    console.PushKey(kKeyEnter);  // answers the range message
    console.PushKey('0');
    Run();
    const auto& waits = console.waits();
    const ScreenBuffer& message = waits[waits.size() - 2];
    EXPECT_TRUE(TextIs(message, 18, 15, "RINs must be between 1 and 250 .  Hit <Enter>"))
        << typed << "\n" << ScreenDump(message);
    EXPECT_TRUE(ColoursAre(message, 18, 15, 10, 14, 4));
    // The menu again, on a whole backdrop and starting on item 1.
    const ScreenBuffer& menu = waits.back();
    EXPECT_TRUE(TextIs(menu, 17, 1, std::string(80, '\xB2'))) << ScreenDump(menu);
    EXPECT_TRUE(TextIs(menu, 18, 1, std::string(80, '\xB2'))) << ScreenDump(menu);
    EXPECT_TRUE(ColoursAre(menu, 11, 22, 35, 15, 0)) << "item 1 highlighted";
  }
  EXPECT_EQ(Reports(), 0);
}

TEST_F(StartMenuTest, TheLastRinIsAcceptedAndConfirmedWithY) {
  BuildPeople(250);
  console.PushKey('1');
  console.PushText("250\r");
  console.PushKeys({'x', kKeyF1, 'y'});  // ignored keys, then yes
  console.PushKeyForWait(kKeyEnter);    // the closing "Hit <Enter>"
  console.PushKeyForWait('0');
  Run();
  const ScreenBuffer& summary = console.waits()[5];
  EXPECT_TRUE(TextIs(summary, 3, 10, "Smith")) << ScreenDump(summary);
  EXPECT_TRUE(TextIs(summary, 3, 36, "Person250"));
  EXPECT_TRUE(TextIs(summary, 23, 1, "RIN = 250  Is this the individual? (Y/N)"));
  const ScreenBuffer& closing = console.waits()[8];
  EXPECT_TRUE(TextIs(closing, 24, 35, "Hit <Enter>")) << ScreenDump(closing);
  EXPECT_EQ(Reports(), 1);
  EXPECT_NE(Report().find("Relatives of Person250 SMITH  12-22-2026"), std::string::npos);
}

TEST_F(StartMenuTest, NAtTheConfirmationGoesBackToTheMenu) {
  BuildPeople(3);
  for (KeyCode answer : {KeyCode('n'), KeyCode('N')}) {
    console.PushKey('1');
    console.PushText("2\r");
    console.PushKey(answer);
    console.PushKey('0');
    Run();
  }
  EXPECT_EQ(Reports(), 0);
  EXPECT_TRUE(TextIs(LastWait(), 10, 25, kMenuTitle));
}

TEST_F(StartMenuTest, BatchGivesOneReportPerRinInOrderAndOneClosingStep) {
  BuildPeople(40);
  files.Put("C:\\DB\\INPUT.RIN", " 12 \r\n 40 \r\n 7 \r\n");
  console.PushKey('3');
  console.PushKey(kKeyEnter);         // INPUT.RIN
  console.PushKeyForWait(kKeyEnter);  // the closing "Hit <Enter>"
  console.PushKeyForWait('0');
  Run();
  std::string report = Report();
  std::size_t first = report.find("Relatives of Person12 ");
  std::size_t second = report.find("Relatives of Person40 ");
  std::size_t third = report.find("Relatives of Person7 ");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  ASSERT_NE(third, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_LT(second, third);
  ASSERT_EQ(console.waits().size(), 4u);  // menu, file name, closing step, menu
  EXPECT_TRUE(TextIs(console.waits()[2], 24, 35, "Hit <Enter>"));
}

TEST_F(StartMenuTest, EmptyBatchGoesStraightToTheClosingStep) {
  BuildPeople(3);
  files.Put("C:\\DB\\RINS.TXT", "");
  console.PushKey('3');
  console.PushText("rins.txt\r");
  console.PushKeys({kKeyEnter, '0'});
  Run();
  EXPECT_EQ(Reports(), 0);
  EXPECT_TRUE(TextIs(console.waits()[10], 24, 35, "Hit <Enter>"))
      << ScreenDump(console.waits()[10]);
}

TEST_F(StartMenuTest, AKeyDuringTheSecondOfThreeReportsStillGivesTheThird) {
  // Three people who are not related; report 2 is abandoned by a key
  // pressed while it runs: one poll after the first report's last.
  BuildPeople(3);
  const int pollsPerReport = PollsOfOneReport();

  files.Put("C:\\DB\\INPUT.RIN", "1\r\n2\r\n3\r\n");
  console.PushKey('3');
  console.PushKey(kKeyEnter);
  console.PushKeyAfterPolls('q', pollsPerReport + 1);  // the second report's second poll
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  std::string report = Report();
  EXPECT_NE(report.find("Relatives of Person1 "), std::string::npos);
  EXPECT_NE(report.find("Relatives of Person3 "), std::string::npos);
  // Only the abandoned report lacks its index.
  int indexes = 0;
  for (std::size_t at = report.find("Index of Names"); at != std::string::npos;
       at = report.find("Index of Names", at + 1)) {
    ++indexes;
  }
  EXPECT_EQ(indexes, 2) << report;
}

// Ctrl+C in the second of three reports stops the batch there: the
// reports written so far stay, the closing step follows, and the screen
// and a whole document say where the batch stopped; a text file has the
// cut report, as a report broken off by any key.
TEST_F(StartMenuTest, CtrlCDuringTheSecondOfThreeReportsStopsTheBatch) {
  BuildPeople(3);
  const int pollsPerReport = PollsOfOneReport();
  const std::string notice = "Line 2 of INPUT.RIN: Ctrl+C stopped the batch; 1 lines not run.";

  files.Put("C:\\DB\\INPUT.RIN", "1\r\n2\r\n3\r\n");
  for (const char* output : {"C:\\DB\\PRINT.DAT", "C:\\DB\\PRINT.HTM"}) {
    SCOPED_TRACE(output);
    session.settings.outputFile = output;
    console.PushKey('3');
    console.PushKey(kKeyEnter);
    // The second report's second poll.
    console.PushKeyAfterPolls(kKeyInterrupt, pollsPerReport + 1);
    console.PushKeyForWait(kKeyEnter);
    console.PushKeyForWait('0');
    EXPECT_EQ(Run(), MainState::End);
    const std::string report = files.Get(output);
    EXPECT_NE(report.find("Relatives of Person1 "), std::string::npos) << report;
    EXPECT_EQ(report.find("Relatives of Person3 "), std::string::npos) << report;
    const bool html = std::string_view(output).ends_with(".HTM");
    EXPECT_EQ(report.find(notice) != std::string::npos, html) << report;
    const ScreenBuffer& closing = console.waits()[console.waits().size() - 2];
    EXPECT_TRUE(TextIs(closing, 24, 35, "Hit <Enter>")) << ScreenDump(closing);
    EXPECT_TRUE(ScreenContains(closing, notice)) << ScreenDump(closing);
  }
}

TEST_F(StartMenuTest, BadBatchLinesAreSkippedAndSaid) {
  BuildPeople(3);
  files.Put("C:\\DB\\INPUT.RIN", "2\r\nabc\r\n\r\n9\r\n3\r\n");
  console.PushKeys({'3', kKeyEnter});
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  std::string report = Report();
  EXPECT_NE(report.find("Line 2 of INPUT.RIN skipped: it holds no number.\r\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("Line 4 of INPUT.RIN skipped: RIN 9 is not between 1 and 3 .\r\n"),
            std::string::npos)
      << report;
  EXPECT_EQ(Reports(), 2);
}

// On the printer a notice is a page of its own: after the top margin, as
// a report's first line, and fed out so the next report starts its page.
TEST_F(StartMenuTest, APrintedNoticeStandsInsideItsPage) {
  BuildPeople(3);
  session.settings.destination = OutputDestination::Printer;
  session.settings.page.topMargin = 3;
  session.settings.page.leftMargin = 2;
  files.Put("C:\\DB\\INPUT.RIN", "abc\r\n2\r\n");
  console.PushKeys({'3', kKeyEnter});
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  ASSERT_EQ(printer.jobs().size(), 2u);
  EXPECT_EQ(printer.jobs()[0],
            "\r\n\r\n\r\n  Line 1 of INPUT.RIN skipped: it holds no number.\r\n\f\r\n");
  EXPECT_NE(printer.jobs()[1].find("Relatives of Person2 SMITH"), std::string::npos);
}

TEST_F(StartMenuTest, ScrollKeysAtTheClosingStepShowTheReportAndPutTheScreenBack) {
  BuildPeople(3);
  console.PushKey('1');
  console.PushText("2\r");
  console.PushKey('y');
  for (KeyCode key : {kKeyHome, kKeyEscape, kKeyPageUp, kKeyEnter, KeyCode('q'), KeyCode('0')}) {
    console.PushKeyForWait(key);
  }
  Run();
  const auto& waits = console.waits();
  ASSERT_GE(waits.size(), 6u);
  const ScreenBuffer& closing = waits[waits.size() - 6];
  ASSERT_TRUE(TextIs(closing, 24, 35, "Hit <Enter>")) << ScreenDump(closing);
  const ScreenBuffer& view = waits[waits.size() - 5];
  const std::string title = Report().substr(0, Report().find("\r\n"));
  EXPECT_NE(title.find("Relatives of Person2 SMITH"), std::string::npos) << title;
  EXPECT_TRUE(RowIs(view, 1, title)) << ScreenDump(view);
  EXPECT_TRUE(TextIs(view, 25, 2, "PgUp PgDn")) << ScreenDump(view);
  EXPECT_EQ(waits[waits.size() - 4], closing) << ScreenDump(waits[waits.size() - 4]);
  EXPECT_TRUE(TextIs(waits[waits.size() - 3], 25, 2, "PgUp PgDn"));
  EXPECT_EQ(waits[waits.size() - 2], closing);
  EXPECT_TRUE(TextIs(waits.back(), 10, 25, kMenuTitle)) << ScreenDump(waits.back());
}

TEST_F(StartMenuTest, TheViewOfABatchHoldsEveryLineItWroteOnTheScreen) {
  BuildPeople(3);
  files.Put("C:\\DB\\INPUT.RIN", "2\r\nabc\r\n3\r\n");
  console.PushKeys({'3', kKeyEnter});
  for (KeyCode key : {kKeyHome, kKeyEscape, kKeyEnter, KeyCode('0')}) console.PushKeyForWait(key);
  Run();
  // The screen got the lines the report file got, in the same order.
  std::vector<std::string> lines;
  std::string report = Report();
  for (std::size_t at = 0; at < report.size();) {
    std::size_t end = report.find("\r\n", at);
    lines.push_back(report.substr(at, end - at));
    at = end + 2;
  }
  ASSERT_LE(lines.size(), 23u) << report;
  const ScreenBuffer& view = console.waits()[console.waits().size() - 3];
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_TRUE(RowIs(view, static_cast<int>(i) + 1, lines[i])) << i << ScreenDump(view);
  }
  EXPECT_TRUE(RowIs(view, static_cast<int>(lines.size()) + 1, "")) << ScreenDump(view);
}

TEST_F(StartMenuTest, MissingOrUnreadableBatchFile) {
  BuildPeople(3);
  EXPECT_TRUE(files.MakeDirectory("C:\\DB\\FOLDER").ok());
  for (std::string name : {"nope.rin", "folder"}) {
    console.PushKey('3');
    console.PushText(name + "\r");
    console.PushKey('x');
    console.PushKey('0');
    Run();
    const ScreenBuffer& message = console.waits()[console.waits().size() - 2];
    EXPECT_TRUE(TextIs(message, 18, 15, name + " doesn't exists.  Hit any key to continue."))
        << ScreenDump(message);
    EXPECT_TRUE(TextIs(LastWait(), 18, 1, std::string(80, '\xB2')));
  }
  EXPECT_EQ(Reports(), 0);
}

// A batch that reads its own report would feed itself for ever: refused
// before its first report, by any name that leads to the report file.
TEST_F(StartMenuTest, BatchThatIsTheReportFileIsRefused) {
  BuildPeople(3);
  files.Put("C:\\DB\\PRINT.DAT", "1\r\n");
  for (std::string typed : {"print.dat", "  .\\PRINT.DAT"}) {
    console.PushKey('3');
    console.PushText(typed + "\r");
    console.PushKey('x');
    console.PushKey('0');
    Run();
    const ScreenBuffer& message = console.waits()[console.waits().size() - 2];
    std::string shown = typed.substr(typed.find_first_not_of(' '));
    EXPECT_TRUE(TextIs(message, 18, 15, shown + " is the report file.  Hit any key to continue."))
        << ScreenDump(message);
  }
  EXPECT_EQ(files.Get("C:\\DB\\PRINT.DAT"), "1\r\n");
}

// Another writer that adds a line to the batch file after each write of
// the report cannot make the batch longer than the file was.
TEST_F(StartMenuTest, BatchReadsWhatTheFileHeldWhenItWasOpened) {
  BuildPeople(3);
  files.Put("C:\\DB\\INPUT.RIN", "1\r\n2\r\n");
  int growths = 0;
  files.afterAppend = [&] {
    if (++growths <= 50) {
      EXPECT_TRUE(files.AppendFile("C:\\DB\\INPUT.RIN", "3\r\n").ok());
    }
  };
  console.PushKeys({'3', kKeyEnter});
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  EXPECT_EQ(Reports(), 2);
}

// A notice of a skipped line that cannot be written is a failure like any
// other write: told, and the batch ends.
TEST_F(StartMenuTest, ANoticeThatCannotBeWrittenEndsTheBatch) {
  BuildPeople(3);
  files.Put("C:\\DB\\INPUT.RIN", "abc\r\n2\r\n");
  struct Case {
    OutputDestination destination;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {OutputDestination::File, "C:\\DB\\PRINT.DAT: disk full  Hit any key"},
           {OutputDestination::Printer, "Printer: out of paper  Hit any key"},
       }) {
    session.settings.destination = c.destination;
    files.failWhenHolding = c.destination == OutputDestination::File ? " skipped: " : "";
    printer.failWrites = c.destination == OutputDestination::Printer;
    console.PushKeys({'3', kKeyEnter});
    console.PushKeyForWait('x');        // the failure
    console.PushKeyForWait(kKeyEnter);  // the closing step
    console.PushKeyForWait('0');
    Run();
    const ScreenBuffer& failure = console.waits()[console.waits().size() - 3];
    EXPECT_TRUE(TextIs(failure, 23, 1, c.message)) << ScreenDump(failure);
    EXPECT_EQ(Reports(), 0);
    EXPECT_TRUE(printer.jobs().empty() || printer.jobs().back().empty());
  }
}

// A failed report ends the batch: the next would fail the same way, and
// each failure waits for a key.
TEST_F(StartMenuTest, AFailedReportEndsTheBatch) {
  BuildPeople(3);
  files.Put("C:\\DB\\INPUT.RIN", "2\r\n3\r\n");
  files.failWhenHolding = "Relatives of ";
  console.PushKeys({'3', kKeyEnter});
  console.PushKeyForWait(kKeyEnter);  // the report's failure
  console.PushKeyForWait(kKeyEnter);  // the closing step
  console.PushKeyForWait('0');
  Run();
  const ScreenBuffer& closing = console.waits()[console.waits().size() - 2];
  EXPECT_TRUE(TextIs(closing, 24, 35, "Hit <Enter>")) << ScreenDump(closing);
}

// The report file is checked again just before each report: a report file
// that leads to a file of the database is never written.
TEST_F(StartMenuTest, AReportFileThatIsADatabaseFileIsNeverWritten) {
  BuildPeople(3);
  const std::string names = files.Get("C:\\DB\\NAME2.DAT");
  session.settings.outputFile = "C:\\DB\\NAME2.DAT";
  console.PushKey('1');
  console.PushText("1\r");
  console.PushKey('Y');
  console.PushKeyForWait('x');        // the refusal
  console.PushKeyForWait(kKeyEnter);  // the closing step
  console.PushKeyForWait('0');
  Run();
  const ScreenBuffer& refusal = console.waits()[console.waits().size() - 3];
  EXPECT_TRUE(TextIs(refusal, 23, 1,
                     "C:\\DB\\NAME2.DAT is a file of the database: not a report file.  Hit any key"))
      << ScreenDump(refusal);
  EXPECT_EQ(files.Get("C:\\DB\\NAME2.DAT"), names);
}

// What a terminal of 24 rows does not show of a screen.
std::string LeftOutOnShortTerminal(const ScreenBuffer& screen) {
  return screen.TrimmedRow(screen.shortScreenLastRow() == 24 ? 25 : 24);
}

// Every screen the user waits at loses nothing on a terminal of 24 rows:
// the row it leaves out is blank, but for the closing step, whose
// "Hit <Enter>" takes the place of the report's key line.
TEST_F(StartMenuTest, AShortTerminalShowsEveryTextOfEveryScreen) {
  DatabaseBuilder db;
  auto father = db.Person("Adam", "Smith", 'M');
  auto mother = db.Person("Eve", "Jones", 'F');
  std::vector<std::int32_t> children;
  for (int i = 1; i <= 30; ++i) {
    children.push_back(db.Person("Child" + std::to_string(i), "Smith", 'M'));
  }
  db.Marriage(father, mother, children);
  Write(db);
  files.Put("C:\\DB\\INPUT.RIN", "1\r\nabc\r\n99\r\n");
  console.PushKey('1');
  console.PushText("1\r");
  console.PushKey('y');
  for (KeyCode key : {kKeyPageUp, kKeyEnter, kKeyEnter}) console.PushKeyForWait(key);
  console.PushKey('2');  // the search form, left with F2
  console.PushKeys({kKeyF2, 'n', kKeyF2, 'y'});
  console.PushKeys({'3', kKeyEnter});
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('1');
  console.PushText("77\r");  // out of range: a message
  console.PushKeys({kKeyEnter, '0'});
  Run();
  int closingSteps = 0;
  for (const ScreenBuffer& screen : console.waits()) {
    if (TextIs(screen, 24, 35, "Hit <Enter>")) {
      ++closingSteps;
      EXPECT_EQ(LeftOutOnShortTerminal(screen), std::string(24, ' ') + "Hit any key to quit")
          << ScreenDump(screen);
    } else {
      EXPECT_EQ(LeftOutOnShortTerminal(screen), "") << ScreenDump(screen);
    }
  }
  EXPECT_EQ(closingSteps, 3);  // the report's, before and after its view; the batch's
  EXPECT_GT(Reports(), 1);
}

// A whole document is written when its report is done; one that cannot
// be written is told with the file's name and reason.
TEST_F(StartMenuTest, ADocumentThatCannotBeWrittenIsTold) {
  BuildPeople(3);
  session.settings.outputFile = "C:\\NONE\\R.HTM";
  console.PushKey('1');
  console.PushText("1\r");
  console.PushKey('Y');
  console.PushKeyForWait('x');        // the failure
  console.PushKeyForWait(kKeyEnter);  // the closing step
  console.PushKeyForWait('0');
  Run();
  const ScreenBuffer& failure = console.waits()[console.waits().size() - 3];
  EXPECT_EQ(failure.Row(23).rfind("Report file C:\\NONE\\R.HTM: ", 0), 0u) << ScreenDump(failure);
  EXPECT_FALSE(files.Exists("C:\\NONE\\R.HTM"));
}

TEST_F(StartMenuTest, SearchThatFindsNobody) {
  BuildPeople(3);
  console.PushKey('2');
  console.PushText("Smith\t\tF");  // all three are men
  console.PushKeys({kKeyF1, kKeyEnter, '0'});
  Run();
  const ScreenBuffer& message = console.waits()[console.waits().size() - 2];
  EXPECT_TRUE(TextIs(message, 23, 1, "No match found.  Hit <Enter>")) << ScreenDump(message);
  EXPECT_TRUE(ColoursAre(message, 23, 1, 28, 14, 4));
  EXPECT_EQ(Reports(), 0);
}

TEST_F(StartMenuTest, SearchAcceptsAMatchAndReportsIt) {
  BuildPeople(3);
  console.PushKey('2');
  console.PushText("Smith");
  console.PushKeys({kKeyF1, 'N', 'Y', 'Y'});  // skip RIN 1, take RIN 2
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  EXPECT_EQ(Reports(), 1);
  EXPECT_NE(Report().find("Relatives of Person2 SMITH"), std::string::npos) << Report();
}

// INDIV2.DAT as another writer leaves it when it rewrites the file in
// place: the same size, every record after the header blank.
std::string BlankedRecords(const std::string& individuals) {
  std::string bytes = individuals;
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(kCountHeaderSize), bytes.end(), '\0');
  return bytes;
}

const std::string kIndividuals = std::string(kDir) + "INDIV2.DAT";

// The report of `rin` through "Know RIN", confirmed, to its closing step.
void PushKnownRinReport(RecordingConsole& console, const std::string& rin) {
  console.PushKey('1');
  console.PushText(rin + "\r");
  console.PushKey('y');
  console.PushKeyForWait(kKeyEnter);  // the closing step
  console.PushKeyForWait('0');
}

// The reports of a batch open each file of the database once, whatever
// they read of them: the records come from the one form made of them,
// read again only when a file changes (see the test below).
TEST_F(StartMenuTest, ABatchOpensEachDatabaseFileOnce) {
  DatabaseBuilder db = AshFamily();
  Write(db);
  files.Put("C:\\DB\\INPUT.RIN", "3\r\n8\r\n9\r\n");  // Amy, Uli, Kit
  files.ClearAccessLog();
  console.PushKeys({'3', kKeyEnter});
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  ASSERT_EQ(Reports(), 3);
  EXPECT_NE(Report().find("Kit ASH"), std::string::npos) << Report();
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    EXPECT_EQ(files.CountAccesses(FileAccess::kOpen, kDir + std::string(name)), 1) << name;
    EXPECT_EQ(files.CountAccesses(FileAccess::kWrite, kDir + std::string(name)), 0) << name;
  }
  EXPECT_EQ(files.CountAccesses(FileAccess::kOpen, "C:\\DB\\PRINT.DAT"), 3);
}

// The report file is opened once for a report, at its title, also when
// the report is abandoned; a report refused before its title opens
// nothing.
TEST_F(StartMenuTest, TheReportFileIsOpenedAtTheTitleOnly) {
  DatabaseBuilder db = AshFamily();
  db.Deleted();  // 11
  Write(db);
  struct Case {
    const char* rin;
    int pollsBeforeKey;  // -1: no key during the report
    int opens;
    bool index;           // the report came to its index
    const char* message;  // on row 23 once the report has ended, or ""
  } cases[] = {
      {"3", -1, 1, true, ""},
      {"3", 2, 1, false, ""},
      {"11", -1, 0, false, "Individual record is deleted.  Hit <Enter>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rin + std::to_string(c.pollsBeforeKey));
    if (files.Exists("C:\\DB\\PRINT.DAT")) {
      ASSERT_TRUE(files.Remove("C:\\DB\\PRINT.DAT").ok());
    }
    files.ClearAccessLog();
    console.PushKey('1');
    console.PushText(c.rin + std::string("\r"));
    console.PushKey('y');
    if (c.pollsBeforeKey >= 0) console.PushKeyAfterPolls('q', c.pollsBeforeKey);
    if (*c.message != '\0') console.PushKeyForWait(kKeyEnter);
    console.PushKeyForWait(kKeyEnter);  // the closing step
    console.PushKeyForWait('0');
    Run();
    EXPECT_EQ(files.CountAccesses(FileAccess::kOpen, "C:\\DB\\PRINT.DAT"), c.opens);
    EXPECT_EQ(Report().find("Index of Names") != std::string::npos, c.index) << Report();
    if (*c.message != '\0') {
      const ScreenBuffer& shown = console.waits()[console.waits().size() - 3];
      EXPECT_TRUE(TextIs(shown, 23, 1, c.message)) << ScreenDump(shown);
    }
  }
}

// A report broken off by a key says so at its end in HTML, PDF and UTF-8
// text, and the closing step says on row 23 where the file went; the code
// page 437 file and the closing screen stay as they were.
TEST_F(StartMenuTest, AnAbandonedReportInANewerFormatSaysSoAndWhereItWent) {
  DatabaseBuilder db = AshFamily();
  Write(db);
  struct Case {
    const char* file;
    bool utf8;
    bool told;  // the notice and the path
  } cases[] = {
      {"C:\\DB\\R.HTM", false, true},
      {"C:\\DB\\R.PDF", false, true},
      {"C:\\DB\\R.TXT", true, true},
      {"C:\\DB\\R.TXT", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (files.Exists(c.file)) {
      ASSERT_TRUE(files.Remove(c.file).ok());
    }
    session.settings.outputFile = c.file;
    session.utf8ReportFile = c.utf8;
    console.PushKey('1');
    console.PushText("3\r");
    console.PushKey('y');
    console.PushKeyAfterPolls('q', 4);
    console.PushKeyForWait(kKeyEnter);  // the closing step
    console.PushKeyForWait('0');
    Run();
    const std::string written = files.Get(c.file);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(written.find("Index of Names"), std::string::npos);
    if (!std::string_view(c.file).ends_with(".PDF")) {
      // The PDF's text is drawn in its font; its notice is tested with
      // the PDF.
      EXPECT_EQ(written.find("Report abandoned after ") != std::string::npos, c.told) << written;
    }
    const ScreenBuffer& closing = console.waits()[console.waits().size() - 2];
    EXPECT_EQ(closing.TrimmedRow(23).rfind(std::string("Written to ") + c.file, 0) == 0, c.told)
        << ScreenDump(closing);
    EXPECT_TRUE(TextIs(closing, 24, 35, "Hit <Enter>"));
  }
}

// A full screen scrolls its last line up, so "Written to" does not take
// its place.
TEST_F(StartMenuTest, WhereTheFileWentStandsBelowTheLastLineOfAFullScreen) {
  BuildPeople(40);
  std::string lines;
  for (int i = 1; i <= 30; ++i) lines += "x\r\n";
  files.Put("C:\\DB\\INPUT.RIN", lines);
  session.settings.outputFile = "C:\\DB\\R.HTM";
  console.PushKey('3');
  console.PushKey(kKeyEnter);
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  const ScreenBuffer& closing = console.waits()[console.waits().size() - 2];
  EXPECT_TRUE(TextIs(closing, 22, 1, "Line 30 of INPUT.RIN skipped: it holds no number."))
      << ScreenDump(closing);
  EXPECT_TRUE(TextIs(closing, 23, 1, "Written to C:\\DB\\R.HTM")) << ScreenDump(closing);
}

// INDIV2.DAT rewritten in place while a report runs: the report is the
// old database's, whole; the next report reads the new one whole, with
// its counts.
TEST_F(StartMenuTest, AReportReadsTheDatabaseAsItWasWhenItStarted) {
  DatabaseBuilder db = AshFamily();
  Write(db);
  PushKnownRinReport(console, "3");
  Run();
  const std::string alone = Report();
  ASSERT_NE(alone.find("Kit ASH"), std::string::npos) << alone;
  ASSERT_TRUE(files.Remove("C:\\DB\\PRINT.DAT").ok());

  const std::string rewritten = BlankedRecords(files.Get(kIndividuals));
  bool changed = false;
  files.afterAppend = [&] {
    if (!changed) {
      ASSERT_TRUE(files.WriteFile(kIndividuals, rewritten).ok());
    }
    changed = true;
  };
  PushKnownRinReport(console, "3");
  Run();
  ASSERT_TRUE(changed);
  EXPECT_EQ(Report(), alone);
  files.afterAppend = nullptr;

  // A database with one more person, beyond the counts the session had.
  DatabaseBuilder grown = AshFamily();
  grown.Marriage(0, kAmy, {grown.Person("Zed", "Zorn", 'M')});
  grown.WriteTo(files, kDir);
  ASSERT_TRUE(files.Remove("C:\\DB\\PRINT.DAT").ok());
  files.Put("C:\\DB\\INPUT.RIN", "3\r\n");
  console.PushKeys({'3', kKeyEnter});
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  EXPECT_NE(Report().find("Zed ZORN"), std::string::npos) << Report();
  EXPECT_EQ(session.settings.individualCount, kAshPeople + 1);
}

// A database that changes while its snapshot is taken, or cannot be read,
// fails the report before anything of it is written, with the reason on
// the message row; the batch ends there.
TEST_F(StartMenuTest, ADatabaseThatCannotBeOpenedForAReportFailsIt) {
  const std::string indiv = MemoryFileSystem::Normalize(kIndividuals);
  struct Case {
    bool changes;  // else INDIV2.DAT cannot be read
    const char* reason;
  } cases[] = {
      {true, "C:\\DB\\INDIV2.DAT: changed while it was read  Hit any key"},
      {false, "C:\\DB\\INDIV2.DAT: Input/output error  Hit any key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    DatabaseBuilder db = AshFamily();
    Write(db);
    files.Put("C:\\DB\\INPUT.RIN", "3\r\n8\r\n");
    const std::string rewritten = BlankedRecords(files.Get(kIndividuals));
    files.afterReadFile = [&](const std::string& key) {
      if (c.changes && key == indiv) {
        ASSERT_TRUE(files.WriteFile(indiv, rewritten).ok());
      }
    };
    files.failReading = c.changes ? "" : indiv;
    console.PushKeys({'3', kKeyEnter});
    console.PushKeyForWait('x');        // the failure
    console.PushKeyForWait(kKeyEnter);  // the closing step
    console.PushKeyForWait('0');
    Run();
    const ScreenBuffer& failure = console.waits()[console.waits().size() - 3];
    EXPECT_NE(failure.Row(23).find(c.reason), std::string::npos) << ScreenDump(failure);
    EXPECT_FALSE(files.Exists("C:\\DB\\PRINT.DAT"));
    files.afterReadFile = nullptr;
    files.failReading.clear();
  }
}

}  // namespace
}  // namespace kinspan
