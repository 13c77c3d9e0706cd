/*
 * Checks what Ctrl+C does at the program's waits and during a report. The fixture runs the whole
 * driver on scripted keys and in-memory files, then compares the final screen, the files and the
 * screens recorded at earlier waits. The last test needs no driver: it wraps a plain memory
 * console to tell a wait from a poll.
 */
#include "shell/interrupt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "shell/driver.h"
#include "tests/support/database_builder.h"
#include "tests/support/recording_console.h"
#include "tests/support/screen_assertions.h"

namespace kinspan {
namespace {

class InterruptTest : public ::testing::Test {
 protected:
  InterruptTest() {
    DatabaseBuilder db;
    // Three people, so that the RINs 1 and 2 typed in the tests belong to someone.
    for (int i = 1; i <= 3; ++i) db.Person("Person" + std::to_string(i), "Smith", 'M');
    db.WriteTo(files, "C:\\DB\\");
  }
  void Run(std::string_view commandTail) {
    // A run that asks for more keys than were queued becomes a test failure with the screen it
    // stopped at, instead of an exception that leaves the test.
    try {
      RunDriver(host, commandTail);
    } catch (const KeyScriptExhausted&) {
      ADD_FAILURE() << "keys ran out at:\n" << ScreenDump(console.screen());
    }
    // Keys left over mean the program ended too early; they would also leak into the next run on
    // the same console.
    EXPECT_TRUE(console.scriptEmpty()) << console.keysLeft() << " keys left";
  }
  // The program ended as "Return to System" ends it.
  void ExpectEnded(const std::string& where) {
    for (int row = 1; row <= kScreenRows; ++row) {
      EXPECT_TRUE(RowIs(console.screen(), row, "")) << where << " row " << row;
    }
    EXPECT_TRUE(console.screen().cursor().visible) << where;
    EXPECT_TRUE(ColoursAre(console.screen(), 1, 1, 80, kNormalColours.foreground,
                           kNormalColours.background))
        << where;
  }

  RecordingConsole console;
  MemoryFileSystem files;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{12, 22, 2026}};
  Host host{console, files, printer, clock};
};

TEST_F(InterruptTest, CtrlCAtAnyWaitEndsTheProgram) {
  struct Case {
    const char* where;
    const char* commandTail;
    std::vector<KeyCode> keys;  // Ctrl+C follows them
  };
  // The keys lead from the start of the program to the named wait. With "C:\DB" given, the run
  // starts at the output menu, so '1', '1', '2' picks the screen, then the RIN prompt, and leaves
  // a half-typed RIN.
  const Case cases[] = {
      {"the location menu", "", {}},
      {"the directory prompt", "", {'4', 'C', ':'}},
      {"a refused directory", "C:\\NOWHERE", {}},
      {"the output menu", "C:\\DB", {}},
      {"the report file prompt", "C:\\DB", {'3', 'x'}},
      {"the printer menu", "C:\\DB", {'2'}},
      {"the start menu", "C:\\DB", {'1'}},
      {"the RIN prompt", "C:\\DB", {'1', '1', '2'}},
      {"the confirmation", "C:\\DB", {'1', '1', '2', kKeyEnter}},
      {"the search form", "C:\\DB", {'1', '2', 'S', 'm'}},
      {"the batch file prompt", "C:\\DB", {'1', '3'}},
  };
  for (const Case& c : cases) {
    for (KeyCode key : c.keys) console.PushKey(key);
    console.PushKey(kKeyInterrupt);
    Run(c.commandTail);
    ExpectEnded(c.where);
  }
  // The printer menu was among the waits, and leaving it by Ctrl+C must not save the settings.
  EXPECT_FALSE(files.Exists("C:\\DB\\KINSPN.CFG"));
}

TEST_F(InterruptTest, CtrlCDuringAReportOnlyAbandonsIt) {
  console.PushKeys({'3'});
  console.PushText("OUT.TXT\r");
  console.PushKey('1');
  console.PushText("1\r");
  console.PushKey('y');
  // Comes while the report is being written, where it is polled for and not waited for.
  console.PushKeyAfterPolls(kKeyInterrupt, 3);
  console.PushKeyForWait(kKeyEnter);  // the closing "Hit <Enter>"
  console.PushKeyForWait('0');
  Run("C:\\DB");
  // The last wait is the menu that took '0', so the one before it is the closing step.
  const ScreenBuffer& closing = console.waits()[console.waits().size() - 2];
  EXPECT_TRUE(TextIs(closing, 24, 35, "Hit <Enter>")) << ScreenDump(closing);
  const std::string report = files.Get("C:\\DB\\OUT.TXT");
  EXPECT_NE(report.find("Relatives of Person1 SMITH"), std::string::npos) << report;
  // The report had begun, but this later part was never reached.
  EXPECT_EQ(report.find("Index of Names"), std::string::npos) << report;
}

// The driver's console keeps all the console behind it can do: the view
// of the report at the closing step needs a copy of the screen.
TEST_F(InterruptTest, TheReportViewStillOpensThroughTheDriver) {
  console.PushKey('1');  // the screen
  console.PushKey('1');
  console.PushText("1\r");
  console.PushKey('y');
  console.PushKeyForWait(kKeyPageUp);  // at the closing "Hit <Enter>"
  console.PushKeyForWait(kKeyEnter);   // leaves the view
  console.PushKeyForWait(kKeyEnter);   // the closing step
  console.PushKeyForWait('0');
  Run("C:\\DB");
  const auto& waits = console.waits();
  ASSERT_GE(waits.size(), 3u);
  // Counted from the end: the menu that took '0', the closing step, then the view that took the
  // first Enter.
  const ScreenBuffer& view = waits[waits.size() - 3];
  EXPECT_NE(view.Text(25, 1, 80).find("Esc: back"), std::string::npos) << ScreenDump(view);
}

TEST(InterruptibleConsoleTest, OnlyAWaitThrowsAndAPollHandsTheKeyOn) {
  MemoryConsole inner;
  InterruptibleConsole console(inner);
  inner.PushKeys({'a', kKeyInterrupt, kKeyInterrupt});
  EXPECT_EQ(console.WaitKey(), 'a');
  EXPECT_EQ(console.PollKey(), kKeyInterrupt);
  // The second Ctrl+C is the same key as the first; only the way it is read differs.
  EXPECT_THROW(console.WaitKey(), ReturnToSystem);
}

}  // namespace
}  // namespace kinspan
