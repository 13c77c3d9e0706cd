#include "shell/start.h"

#include <gtest/gtest.h>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "shell/driver.h"
#include "tests/support/database_builder.h"
#include "tests/support/recording_console.h"
#include "tests/support/screen_assertions.h"

namespace kinspan {
namespace {

const char kDir[] = "C:\\DB\\";
const std::string kMenuTitle = "Identify Starting Individual";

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

  RecordingConsole console;
  MemoryFileSystem files;
  MemoryPrinter printer;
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
  files.Put("C:\\DB\\ONE.RIN", "1\r\n");
  console.PushKey('3');
  console.PushText("one.rin\r");
  console.PushKeyForWait(kKeyEnter);
  console.PushKeyForWait('0');
  Run();
  const int pollsPerReport = console.polls();
  files.Remove("C:\\DB\\PRINT.DAT");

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

TEST_F(StartMenuTest, MissingOrUnreadableBatchFile) {
  BuildPeople(3);
  files.MakeDirectory("C:\\DB\\FOLDER");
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

}  // namespace
}  // namespace kinspan
