/*
 * Drives the program and its first menus from a script of keys, with files held in memory, and
 * checks the screens recorded at each key wait. A test puts its files and keys in place, runs the
 * whole driver or one menu, then looks at the waits by index and at the settings left in the
 * session. Keys left over count as a failure, so a script has to match the waits exactly. The
 * tests of the command line, the character set and the defaults call their functions directly.
 */
#include "shell/driver.h"

#include <functional>
#include <tuple>

#include <gtest/gtest.h>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "shell/database_location.h"
#include "shell/output.h"
#include "tests/support/recording_console.h"
#include "tests/support/screen_assertions.h"

namespace kinspan {
namespace {

const std::string kLocationTitle = " Where is the PAF database located? ";
const std::string kOutputTitle = " What is the location of the output?";

// A record file whose 21-byte header holds `count` in bytes 1 to 10.
std::string CountHeader(int count, std::size_t size = 21) {
  // CountHeader(123) is a blank, the digits 123 and 17 blanks, 21 bytes in all. A `size` below 21
  // gives a header cut short, for a file that must be refused.
  std::string header(size, ' ');
  std::string digits = std::to_string(count);
  header.replace(1, digits.size(), digits);
  return header.substr(0, size);
}

class DriverTest : public ::testing::Test {
 protected:
  // `directory` must end in a separator, since the file names are appended to it as they are. The
  // counts go into the headers alone: INDIV2.DAT has 21 + 276 = 297 bytes whether it claims 3
  // people or 2000, so a test that sees 2000 knows the number came from the header.
  void PutDatabase(const std::string& directory, int individuals = 3, int marriages = 1) {
    files.Put(directory + "NAME2.DAT", std::string(42, '\0'));
    files.Put(directory + "INDIV2.DAT", CountHeader(individuals) + std::string(92 * 3, '\0'));
    files.Put(directory + "MARR2.DAT", CountHeader(marriages) + std::string(28, '\0'));
  }
  // Files and keys must be in place before this call, as the program runs to its end inside it.
  // Keys still left mean that it ended sooner than the script expected.
  void Run(std::string_view commandTail) {
    RunDriver(host, commandTail);
    EXPECT_TRUE(console.scriptEmpty()) << console.keysLeft() << " keys left";
  }
  // The screen the user saw at the n-th key wait.
  const ScreenBuffer& Wait(std::size_t n) {
    // EXPECT_LT records the failure but goes on; at() then throws for a bad index instead of
    // reading past the end. The first wait is 0.
    EXPECT_LT(n, console.waits().size());
    return console.waits().at(n);
  }

  // The order matters: members are initialised as declared, and `host` is built from the four
  // above it.
  RecordingConsole console;
  MemoryFileSystem files;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{}};
  Host host{console, files, printer, clock};
};

::testing::AssertionResult ShowsMenu(const ScreenBuffer& screen, const std::string& title) {
  // Both menus tested here have their frame's corner at row 11, column 20, so the title starts one
  // column further on.
  return TextIs(screen, 11, 21, title);
}

// The state that the end of a run must leave, by the menu or otherwise: rows 1 to kScreenRows
// blank and the cursor showing again.
void ExpectClearedScreen(const ScreenBuffer& screen) {
  for (int row = 1; row <= kScreenRows; ++row) EXPECT_TRUE(RowIs(screen, row, "")) << row;
  EXPECT_TRUE(screen.cursor().visible);
}

TEST(CommandLineTest, DirectoryIsTheTailInCapitalsUnlessAHostPath) {
  EXPECT_EQ(DirectoryFromCommandLine("c:\\paf\\data"), "C:\\PAF\\DATA");
  EXPECT_EQ(DirectoryFromCommandLine("paf"), "PAF");
  // The leading blanks go but the trailing ones stay, since they may belong to the name.
  EXPECT_EQ(DirectoryFromCommandLine("   /home/ann/Paf Files  "), "/home/ann/Paf Files  ");
  EXPECT_EQ(DirectoryFromCommandLine("~/paf"), "~/paf");
  // Only the t changes: the byte E9 lies outside a to z and is passed on as it is.
  EXPECT_EQ(DirectoryFromCommandLine("\xE9t\xE9"), "\xE9T\xE9");
  EXPECT_EQ(DirectoryFromCommandLine(""), "");
  EXPECT_EQ(DirectoryFromCommandLine("    "), "");
}

TEST(ReportChoicesTest, TheCharsetsThatThereAreAndNoOther) {
  struct Case {
    const char* charset;
    bool utf8;
  } known[] = {
      {nullptr, false}, {"", false}, {"UTF-8", true}, {"utf8", true}, {"cp437", false},
      {"IBM437", false},
  };
  for (const Case& c : known) {
    const Result<ReportChoices> choices = ReportChoicesOf(c.charset, true);
    // ASSERT rather than EXPECT, because value() below needs a result that succeeded.
    ASSERT_TRUE(choices.ok()) << (c.charset ? c.charset : "unset");
    EXPECT_EQ(choices.value().utf8ReportFile, c.utf8) << (c.charset ? c.charset : "unset");
    EXPECT_TRUE(choices.value().hideLiving);
  }
  // A name Kinspan does not write is refused, not taken as code page 437.
  for (const char* unknown : {"latin1", "UTF-16", "utf-8 ", "\x1b"}) {
    // The name is compared whole after its letters are made capitals, so "utf-8 " fails for its
    // trailing blank.
    const Result<ReportChoices> choices = ReportChoicesOf(unknown, false);
    EXPECT_FALSE(choices.ok()) << unknown;
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(choices.status().message().rfind("KINSPAN_CHARSET=", 0), 0u);
  }
  // The escape byte comes back as the four characters \x1b. Left raw, this value would clear the
  // terminal on which the message is printed.
  EXPECT_EQ(ReportChoicesOf("\x1b[2J", false).status().message(),
            "KINSPAN_CHARSET=\\x1b[2J is no character set for report files: UTF-8, or CP437 "
            "(the default)");
}

TEST(SessionDefaultsTest, MenusColoursAndSettings) {
  MemoryConsole console;
  MemoryFileSystem files;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{}};
  Host host{console, files, printer, clock};
  Session session{host};
  // A value that is not the default, to show that SetSessionDefaults replaces settings already
  // there; the last check finds 6 again.
  session.settings.page.topMargin = 99;
  SetSessionDefaults(session);

  const WindowSpec& w = session.window;
  EXPECT_EQ(w.mode, 2);
  EXPECT_EQ(w.edge, 2);
  EXPECT_EQ(std::tie(w.frameFg, w.frameBg, w.itemFg, w.itemBg, w.highlightFg, w.highlightBg),
            std::make_tuple(14, 7, 0, 7, 15, 0));
  EXPECT_EQ(std::tie(w.titleFg, w.titleBg, w.footerFg, w.footerBg, w.selected),
            std::make_tuple(14, 7, 14, 7, 1));
  EXPECT_EQ(session.footer, " <Character> \x18 \x19 or \x11\xC4\xD9");
  // 13 for " <Character> ", 4 for the two arrows with their blanks, 3 for "or " and 3 for the
  // Enter key's arrow.
  EXPECT_EQ(session.footer.size(), 23u);
  ASSERT_EQ(session.printerItems.size(), 11u);
  EXPECT_EQ(session.printerItems.front(), "0.  Proceed to print             ");
  EXPECT_EQ(session.printerItems.back(), "S.  Save configuration           ");
  for (const std::string& item : session.printerItems) EXPECT_EQ(item.size(), 33u);
  EXPECT_EQ(session.printerTitle, " Output to the printer will be: ");
  EXPECT_EQ(std::tie(session.normalColours.foreground, session.normalColours.background),
            std::make_tuple(7, 1));
  EXPECT_EQ(std::tie(session.messageColours.foreground, session.messageColours.background),
            std::make_tuple(14, 4));
  EXPECT_EQ(session.settings.page.topMargin, 6);
}

// A host path as the shell hands it over, in UTF-8, on a screen of code
// page 437.
TEST_F(DriverTest, ACommandLineDirectoryIsNamedInTheScreensCharacters) {
  // Putting a file X below it makes NAME2.DAT a directory, so the path exists but holds no
  // database.
  files.Put("/home/ann/M\xC3\xBCller/NAME2.DAT/X", "");  // NAME2.DAT is no file
  // The x answers the message and the 0 leaves the menu after it, hence two waits.
  console.PushKeys({'x', '0'});
  Run("/home/ann/M\xC3\xBCller");
  ASSERT_EQ(console.waits().size(), 2u);
  EXPECT_TRUE(RowIs(Wait(0), 1,
                    "The directory you have selected does not contain a PAF database."));
  // The two UTF-8 bytes C3 BC are shown as the single byte 81, the same letter in code page 437.
  EXPECT_TRUE(RowIs(Wait(0), 2, "/home/ann/M\x81ller/"));
}

TEST_F(DriverTest, CommandLineDatabaseGoesStraightToTheOutputMenu) {
  PutDatabase("C:\\PAF\\DATA\\");
  console.PushKey('0');
  Run("c:\\paf\\data");
  // A single wait shows that the location menu was never offered.
  ASSERT_EQ(console.waits().size(), 1u);
  EXPECT_TRUE(ShowsMenu(Wait(0), kOutputTitle));
  // Rows 11 and 17 are the frame's edges, which leaves rows 12 to 16 for the five items.
  EXPECT_TRUE(FrameIs(Wait(0), 11, 20, 17, 58, kDoubleLineFrame));
  EXPECT_TRUE(TextIs(Wait(0), 12, 22, "1.  Screen"));
  EXPECT_TRUE(TextIs(Wait(0), 16, 22, "0.  Return to System"));
  ExpectClearedScreen(console.screen());
}

TEST_F(DriverTest, MissingCommandLineDirectoryShowsTheMessageThenTheMenu) {
  console.PushKeys({'x', '0'});
  Run("C:\\NOWHERE");
  ASSERT_EQ(console.waits().size(), 2u);
  const ScreenBuffer& message = Wait(0);
  EXPECT_TRUE(RowIs(message, 1, "The directory you have selected does not exist."));
  // The directory typed on the command line, which no other line shows.
  EXPECT_TRUE(RowIs(message, 2, "C:\\NOWHERE\\"));
  EXPECT_TRUE(RowIs(message, 3, ""));
  EXPECT_TRUE(RowIs(message, 4, "Hit any key to try again."));

  const ScreenBuffer& menu = Wait(1);
  EXPECT_TRUE(FrameIs(menu, 11, 20, 17, 58, kDoubleLineFrame));
  EXPECT_TRUE(TextIs(menu, 11, 21, kLocationTitle));
  // The footer is centred: the frame covers columns 20 to 58, 39 in all, and 23 characters leave 8
  // on each side, so it starts at 20 + 8 = 28.
  EXPECT_TRUE(TextIs(menu, 17, 28, " <Character> \x18 \x19 or \x11\xC4\xD9"));
  const char* items[] = {"1.  A:", "2.  B:", "3.  C:\\PAF\\DATA", "4.  Other",
                         "0.  Return to System"};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(TextIs(menu, 12 + i, 22, items[i]));
  // Drawn on the backdrop.
  EXPECT_TRUE(TextIs(menu, 6, 33, " * Kinspan * "));
  EXPECT_EQ(menu.At(1, 1).glyph, 0xB2);
  ExpectClearedScreen(console.screen());
}

TEST_F(DriverTest, ReturnToSystemFromTheLocationMenu) {
  // Four steps down lead from the first item to the fifth, "Return to System", and Enter picks it.
  // Each key is a wait of its own, so there are five.
  console.PushKeys({kKeyDown, kKeyDown, kKeyDown, kKeyDown, kKeyEnter});
  Run("");
  ASSERT_EQ(console.waits().size(), 5u);
  EXPECT_TRUE(ShowsMenu(Wait(0), kLocationTitle));
  ExpectClearedScreen(console.screen());
}

TEST_F(DriverTest, ChangeDirectoryAndEscReturnToTheLocationMenu) {
  PutDatabase("C:\\PAF\\DATA\\");
  // Change directory, pick item 3 again; Esc, pick 3; then leave.
  console.PushKeys({'4', '3', kKeyEscape, '3', '0'});
  Run("C:\\PAF\\DATA");
  // Each key answers one menu, so the waits alternate between the two. Wait 1 can be the location
  // menu because the command line's directory is tried only once; tried again, it would be
  // accepted at once and the user could never change it.
  ASSERT_EQ(console.waits().size(), 5u);
  EXPECT_TRUE(ShowsMenu(Wait(0), kOutputTitle));
  EXPECT_TRUE(ShowsMenu(Wait(1), kLocationTitle));
  EXPECT_TRUE(ShowsMenu(Wait(2), kOutputTitle));
  EXPECT_TRUE(ShowsMenu(Wait(3), kLocationTitle));
  EXPECT_TRUE(ShowsMenu(Wait(4), kOutputTitle));
}

TEST_F(DriverTest, PrinterValuesOutliveAChangeToADirectoryWithoutConfiguration) {
  PutDatabase("C:\\PAF\\DATA\\");
  // The values differ from the defaults, a top margin of 9 against 6 for one, so that what the
  // printer screen shows can be traced to this file.
  files.Put("C:\\PAF\\DATA\\KINSPN.CFG", "C\r\n 1 \r\n\\015\r\n 1 \r\n\\018\r\n 9 \r\n");
  PutDatabase("C:\\OTHER\\");
  // Change directory, type the other one, then look at the printer values.
  console.PushKey('4');
  // The first 4 leaves the output menu, this one picks "Other" in the location menu, and the \r
  // after the path stands for Enter.
  console.PushKey('4');
  console.PushText("C:\\OTHER\r");
  console.PushKeys({'2', '0', '0'});
  Run("C:\\PAF\\DATA");
  // Counted from the end, so that the number of waits spent on typing the path does not matter.
  // The last two keys are both 0, and the first of them is pressed on this screen.
  const ScreenBuffer& printerScreen = console.waits().at(console.waits().size() - 2);
  EXPECT_TRUE(TextIs(printerScreen, 5, 43, "Compressed    "));
  // Three rows below "Compressed", as "Top margin" comes three items after it in the menu.
  EXPECT_TRUE(TextIs(printerScreen, 8, 43, "  9 lines"));
  // Keeping the old values must not write them into the new directory.
  EXPECT_FALSE(files.Exists("C:\\OTHER\\KINSPN.CFG"));
}

// The database location menu on its own, to see what it leaves in the
// settings.
class DatabaseLocationTest : public DriverTest {
 protected:
  // RunDriver is not involved here, so the fixture sets the defaults itself. `session` is declared
  // further down but is already built when this body runs.
  DatabaseLocationTest() { SetSessionDefaults(session); }
  // The script must be used up when the menu returns. A test that runs a second menu therefore
  // pushes its keys only after this call.
  MainState RunMenu() {
    MainState next = RunDatabaseLocationMenu(session);
    EXPECT_TRUE(console.scriptEmpty()) << console.keysLeft() << " keys left";
    return next;
  }
  Session session{host};
};

TEST_F(DatabaseLocationTest, CommandLineDirectoryGetsItsBackslash) {
  // 123 and 45 differ from each other and from PutDatabase's defaults, so counts that were swapped
  // or not read would show.
  PutDatabase("C:\\PAF\\DATA\\", 123, 45);
  session.commandLineDirectory = DirectoryFromCommandLine("c:\\paf\\data");
  EXPECT_EQ(RunMenu(), MainState::OutputLocationMenu);
  EXPECT_EQ(session.settings.databaseDir, "C:\\PAF\\DATA\\");
  EXPECT_EQ(session.settings.individualCount, 123);
  EXPECT_EQ(session.settings.marriageCount, 45);
  // An accepted directory asks for nothing: no key was pushed and no wait was recorded.
  EXPECT_TRUE(console.waits().empty());
  // The backdrop is drawn after acceptance.
  EXPECT_TRUE(TextIs(console.screen(), 6, 33, " * Kinspan * "));
}

TEST_F(DatabaseLocationTest, EachMenuChoiceGivesItsDirectory) {
  // `databaseAt` is where the files are put and `expected` is the directory the settings must then
  // hold. They differ in the typed cases: files are found whatever the case of the letters, while
  // the settings keep the path as it was typed.
  struct Case {
    std::vector<KeyCode> keys;
    std::string typed;  // followed by Enter when the prompt is expected
    std::string databaseAt;
    std::string expected;
  };
  // The last three cases open the prompt with Esc, which does the same as item 4. A path that ends
  // in a separator, of either kind, gets no second one, and an empty answer becomes "\", the root
  // of the current drive.
  const std::vector<Case> cases = {
      {{'3'}, "", "C:\\PAF\\DATA\\", "C:\\PAF\\DATA\\"},
      {{kKeyDown, kKeyDown, kKeyEnter}, "", "C:\\PAF\\DATA\\", "C:\\PAF\\DATA\\"},
      {{'1'}, "", "A:\\", "A:\\"},
      {{'2'}, "", "B:\\", "B:\\"},
      {{'4'}, "c:\\my db", "C:\\MY DB\\", "c:\\my db\\"},
      {{kKeyEscape}, "c:\\my db\\", "C:\\MY DB\\", "c:\\my db\\"},
      {{kKeyEscape}, "/paf/", "C:\\PAF\\", "/paf/"},
      {{kKeyEscape}, "", "C:\\", "\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // A console, file system and session for each case, so that no key, file or setting is carried
    // over from the one before.
    RecordingConsole caseConsole;
    MemoryFileSystem caseFiles;
    Host caseHost{caseConsole, caseFiles, printer, clock};
    Session caseSession{caseHost};
    SetSessionDefaults(caseSession);
    // The name file may be empty: its presence is enough for these databases to be accepted.
    caseFiles.Put(c.databaseAt + "NAME2.DAT", "");
    caseFiles.Put(c.databaseAt + "INDIV2.DAT", CountHeader(7));
    caseFiles.Put(c.databaseAt + "MARR2.DAT", CountHeader(2));
    for (KeyCode key : c.keys) caseConsole.PushKey(key);
    // Only these two choices ask for a path; in the other cases the text and its Enter would be
    // left in the script.
    bool prompted = c.keys.back() == '4' || c.keys.back() == kKeyEscape;
    if (prompted) {
      caseConsole.PushText(c.typed);
      caseConsole.PushKey(kKeyEnter);
    }
    EXPECT_EQ(RunDatabaseLocationMenu(caseSession), MainState::OutputLocationMenu);
    EXPECT_TRUE(caseConsole.scriptEmpty());
    EXPECT_EQ(caseSession.settings.databaseDir, c.expected);
    EXPECT_EQ(caseSession.settings.individualCount, 7);
  }
}

TEST_F(DatabaseLocationTest, PromptStandsInTheMenusHighlightColours) {
  PutDatabase("C:\\DB\\");
  console.PushKeys({kKeyEscape, 'c', ':', '\\', 'd', 'b', kKeyEnter});
  EXPECT_EQ(RunMenu(), MainState::OutputLocationMenu);
  // Wait 0 is the menu, which took Esc. Wait 1 is the prompt before its first letter is typed.
  const ScreenBuffer& prompt = Wait(1);
  EXPECT_TRUE(TextIs(prompt, 18, 25, "Location of PAF database: "));
  // The prompt is 26 characters long, and 15 on 0 is the highlight pair of the session's window.
  EXPECT_TRUE(ColoursAre(prompt, 18, 25, 26, 15, 0));
  EXPECT_TRUE(prompt.cursor().visible);
  EXPECT_EQ(session.settings.databaseDir, "c:\\db\\");
}

TEST_F(DatabaseLocationTest, LongDirectoryIsKeptWhole) {
  const std::string directory =
      "C:\\GENEALOGY\\FAMILY RESEARCH\\PERSONAL ANCESTRAL FILE\\DATABASES\\MAIN TREE\\";
  // Guards the test itself: with a shorter path it would prove nothing about long ones.
  ASSERT_GT(directory.size(), 60u);
  PutDatabase(directory);
  session.commandLineDirectory = directory;
  EXPECT_EQ(RunMenu(), MainState::OutputLocationMenu);
  EXPECT_EQ(session.settings.databaseDir, directory);
}

// Each case prepares the files, picks a menu item and expects one message, after which the menu
// must come back with nothing taken into the settings.
TEST_F(DatabaseLocationTest, RefusedDirectoriesLeadBackToTheMenu) {
  struct Case {
    const char* what;
    std::function<void(MemoryFileSystem&)> setUp;
    KeyCode choice;
    std::string message;
  };
  // The three messages stand for three stages: no such directory, no NAME2.DAT in it, and a
  // NAME2.DAT whose companion files are missing or too short.
  const std::string kMissing = "The directory you have selected does not exist.";
  const std::string kNoDatabase =
      "The directory you have selected does not contain a PAF database.";
  const std::string kIncomplete =
      "The directory you have selected does not contain a complete PAF database.";
  // The lambdas below capture this by reference, so it has to outlive `cases`.
  const std::string d = "C:\\PAF\\DATA\\";
  // With item 3 a regular file counts as a missing directory. It is not tried as a GEDCOM file,
  // unlike one typed at "Other".
  const std::vector<Case> cases = {
      {"no directory", [](MemoryFileSystem&) {}, '3', kMissing},
      {"a file", [](MemoryFileSystem& f) { f.Put("C:\\PAF\\DATA", ""); }, '3', kMissing},
      {"no drive A", [](MemoryFileSystem&) {}, '1', kMissing},
      {"no NAME2.DAT",
       [&](MemoryFileSystem& f) {
         f.Put(d + "INDIV2.DAT", CountHeader(1));
         f.Put(d + "MARR2.DAT", CountHeader(1));
       },
       '3', kNoDatabase},
      {"NAME2.DAT is a directory",
       [&](MemoryFileSystem& f) {
         f.Put(d + "NAME2.DAT\\X", "");
         f.Put(d + "INDIV2.DAT", CountHeader(1));
         f.Put(d + "MARR2.DAT", CountHeader(1));
       },
       '3', kNoDatabase},
      {"no INDIV2.DAT",
       [&](MemoryFileSystem& f) {
         f.Put(d + "NAME2.DAT", "");
         f.Put(d + "MARR2.DAT", CountHeader(1));
       },
       '3', kIncomplete},
      {"short MARR2.DAT",
       [&](MemoryFileSystem& f) {
         f.Put(d + "NAME2.DAT", "");
         f.Put(d + "INDIV2.DAT", CountHeader(1));
         // 20 bytes, one short of the header, so the file is there but its count cannot be relied
         // on.
         f.Put(d + "MARR2.DAT", CountHeader(1, 20));
       },
       '3', kIncomplete},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingConsole caseConsole;
    MemoryFileSystem caseFiles;
    Host caseHost{caseConsole, caseFiles, printer, clock};
    Session caseSession{caseHost};
    SetSessionDefaults(caseSession);
    c.setUp(caseFiles);
    // Esc answers the message like any other key: it does not end the program.
    caseConsole.PushKeys({c.choice, kKeyEscape, '0'});
    EXPECT_EQ(RunDatabaseLocationMenu(caseSession), MainState::End);
    // One wait each for the menu, the message and the menu again.
    ASSERT_EQ(caseConsole.waits().size(), 3u);
    const ScreenBuffer& message = caseConsole.waits()[1];
    EXPECT_TRUE(RowIs(message, 1, c.message));
    // Empty, because the directory came from the menu; one from the command line would be named
    // here.
    EXPECT_TRUE(RowIs(message, 2, ""));
    EXPECT_TRUE(RowIs(message, 3, "Hit any key to try again."));
    EXPECT_TRUE(ShowsMenu(caseConsole.waits()[2], kLocationTitle));
    // The settings still hold the default, so a refused directory leaves no trace in them.
    EXPECT_EQ(caseSession.settings.databaseDir, "");
  }
}

TEST_F(DatabaseLocationTest, ChangeOfDirectoryReadsTheCountsAgain) {
  PutDatabase("C:\\ONE\\", 10, 4);
  PutDatabase("C:\\TWO\\", 2000, 700);
  // The separator is left off, and the menu adds it.
  session.commandLineDirectory = "C:\\ONE";
  ASSERT_EQ(RunMenu(), MainState::OutputLocationMenu);
  EXPECT_EQ(session.settings.individualCount, 10);

  // The first run has used up the command line's directory, so the second one shows the menu and
  // needs keys, although `commandLineDirectory` was set only once.
  console.PushKeys({'4'});
  ASSERT_EQ(RunOutputLocationMenu(session), MainState::DatabaseLocationMenu);
  console.PushKey('4');
  console.PushText("C:\\TWO");
  console.PushKey(kKeyEnter);
  ASSERT_EQ(RunMenu(), MainState::OutputLocationMenu);
  EXPECT_EQ(session.settings.databaseDir, "C:\\TWO\\");
  // Different from the first database's 10, so counts kept from the earlier run would fail here.
  EXPECT_EQ(session.settings.individualCount, 2000);
  EXPECT_EQ(session.settings.marriageCount, 700);
}

// Two people, with no CHAR; Ann's birth date cannot be read.
constexpr char kTinyGedcom[] =
    "0 HEAD\r\n0 @I1@ INDI\r\n1 NAME Ann /Ash/\r\n1 BIRT\r\n2 DATE SPRING 1850\r\n"
    "0 @I2@ INDI\r\n1 NAME Bob /Oak/\r\n0 TRLR\r\n";

// A regular file named on the command line or typed at "Other" is read as
// a GEDCOM file: its directory is the database directory, where
// KINSPN.CFG is read from, and its warnings are told on row 23 with the
// output menu, which waits for nothing more.
TEST_F(DriverTest, AGedcomFileIsOpenedFromTheCommandLineOrTheMenu) {
  files.Put("C:\\IN\\TINY.GED", kTinyGedcom);
  files.Put("C:\\IN\\KINSPN.CFG", "C\r\n 1 \r\n\\015\r\n 1 \r\n\\018\r\n 9 \r\n");
  // The 2 opens the printer screen from the output menu, the first 0 goes on from there and the
  // second answers the menu that follows: three waits.
  console.PushKeys({'2', '0', '0'});
  // The command line turns this into capitals, which is how the file was put above.
  Run("c:\\in\\tiny.ged");
  ASSERT_EQ(console.waits().size(), 3u);
  const ScreenBuffer& output = Wait(0);
  EXPECT_TRUE(ShowsMenu(output, kOutputTitle));
  // One warning is for the missing CHAR and one for the date that cannot be read. They share a
  // single line that gives their number, and no key is asked for.
  EXPECT_TRUE(TextIs(output, 23, 1,
                     "The GEDCOM file gave 2 warnings: kinspan --list --verbose FILE lists them"));
  EXPECT_TRUE(TextIs(Wait(1), 8, 43, "  9 lines"));  // the file's directory's KINSPN.CFG
  // The next menu has the row back.
  EXPECT_FALSE(TextIs(Wait(2), 23, 1, "The GEDCOM file"));
}

TEST_F(DatabaseLocationTest, AGedcomFileTypedAtOtherIsItsDatabase) {
  files.Put("/home/ann/tiny.ged", kTinyGedcom);
  console.PushKey('4');
  console.PushText("/home/ann/tiny.ged");
  console.PushKey(kKeyEnter);
  EXPECT_EQ(RunMenu(), MainState::OutputLocationMenu);
  // The path up to and including its last separator.
  EXPECT_EQ(session.settings.databaseDir, "/home/ann/");
  // The count comes from the two INDI records, since a GEDCOM file has no count header.
  EXPECT_EQ(session.settings.individualCount, 2);
  // Stops the test here if there is no database, as the next line dereferences it.
  ASSERT_TRUE(session.database.has_value());
  EXPECT_EQ(session.database->gedcomFile, "/home/ann/tiny.ged");
  // The warnings wait in the session: no later menu has been drawn here to show them.
  EXPECT_NE(session.menuNote, "");
}

TEST_F(DatabaseLocationTest, AFileThatIsNoGedcomFileIsRefused) {
  files.Put("C:\\IN\\NOTES.TXT", "notes\r\n");
  session.commandLineDirectory = "C:\\IN\\NOTES.TXT";
  // Enter answers the message and 0 leaves the menu that follows it.
  console.PushKeys({kKeyEnter, '0'});
  EXPECT_EQ(RunMenu(), MainState::End);
  const ScreenBuffer& message = Wait(0);
  EXPECT_TRUE(RowIs(message, 1, "The file you have selected cannot be read as a GEDCOM file."));
  // The path as given, with no separator added, since it names a file.
  EXPECT_TRUE(RowIs(message, 2, "C:\\IN\\NOTES.TXT"));
  EXPECT_TRUE(RowIs(
      message, 3, "C:\\IN\\NOTES.TXT is not a GEDCOM file: it does not begin with a HEAD record"));
  // The file's directory is not taken over either, though it exists.
  EXPECT_EQ(session.settings.databaseDir, "");
  EXPECT_FALSE(session.database.has_value());
}

TEST_F(DatabaseLocationTest, OutputMenuResults) {
  PutDatabase("C:\\PAF\\DATA\\");
  // One key for each of the three calls below, all pushed at once, so the script is checked only
  // after the last.
  console.PushKeys({'1', kKeyEscape, '0'});
  EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
  // The choice is stored before the next state is returned, so it can be read as soon as the call
  // is over.
  EXPECT_EQ(session.settings.destination, OutputDestination::Screen);
  EXPECT_EQ(RunOutputLocationMenu(session), MainState::DatabaseLocationMenu);
  EXPECT_EQ(RunOutputLocationMenu(session), MainState::End);
  EXPECT_TRUE(console.scriptEmpty());
}

}  // namespace
}  // namespace kinspan
