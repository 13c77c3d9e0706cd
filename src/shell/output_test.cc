/*
 * Drives the output location menu, and the printer settings and failure messages reached from it,
 * with scripted keys and in-memory files. Most tests queue the keys, call RunOutputLocationMenu,
 * then check the returned state, the session's settings, the files or the screen. Screens that
 * have since been redrawn are looked up in the console's record of its waits. The queue must
 * follow the prompts in order, since a key too many or too few shifts what later prompts read. The
 * last test calls the formatting functions directly.
 */
#include "shell/output.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "text/ascii.h"

#include "host/clock.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "host/printer.h"
#include "shell/driver.h"
#include "shell/printer_settings.h"
#include "shell/show_failure.h"
#include "tests/support/recording_console.h"

namespace kinspan {
namespace {

// Holds a session whose database directory is C:\DB\. The members are initialised in the order
// they are declared, so the console, files, printer and clock must stand before the host built
// from them, and the host before the session.
class OutputMenuTest : public ::testing::Test {
 protected:
  OutputMenuTest() {
    SetSessionDefaults(session);
    session.settings.databaseDir = "C:\\DB\\";
    // An empty file is enough to make the directory exist for the in-memory file system.
    files.Put("C:\\DB\\NAME2.DAT", "");
  }
  std::string Row(int row) { return console.screen().TrimmedRow(row); }

  // Whether the user was shown `text` on `row` while a key was awaited.
  bool Shown(int row, const std::string& text) {
    for (const ScreenBuffer& screen : console.waits()) {
      // A match at position 0 only, so the row must begin with the text but may go on after it.
      if (screen.TrimmedRow(row).rfind(text, 0) == 0) return true;
    }
    return false;
  }

  RecordingConsole console;
  MemoryFileSystem files;
  MemoryPrinter printer;
  FixedClock clock{CalendarDate{12, 22, 2026}};
  Host host{console, files, printer, clock};
  Session session{host};
};

TEST_F(OutputMenuTest, ScreenAndTheWayBack) {
  struct Case {
    KeyCode key;
    MainState next;
    OutputDestination destination;
  } cases[] = {
      {'1', MainState::StartingIndividualMenu, OutputDestination::Screen},
      {'4', MainState::DatabaseLocationMenu, OutputDestination::None},
      {kKeyEscape, MainState::DatabaseLocationMenu, OutputDestination::None},
      {'0', MainState::End, OutputDestination::None},
  };
  for (const auto& c : cases) {
    // Set back before each key, so that a destination left by the '1' case cannot pass for one set
    // by a later case. The ways out that choose no output must leave it at None.
    session.settings.destination = OutputDestination::None;
    console.PushKey(c.key);
    EXPECT_EQ(RunOutputLocationMenu(session), c.next) << c.key;
    EXPECT_EQ(session.settings.destination, c.destination) << c.key;
  }
}

TEST_F(OutputMenuTest, EmptyFileNameMeansPrintDatInTheDatabaseDirectory) {
  session.settings.databaseDir = "C:\\paf\\data\\";
  files.Put("C:\\PAF\\DATA\\NAME2.DAT", "");
  // Enter at once gives an empty name.
  console.PushKeys({'3', kKeyEnter});
  EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
  EXPECT_EQ(session.settings.destination, OutputDestination::File);
  // The directory was set in lower case; the finished path is in upper case.
  EXPECT_EQ(session.settings.outputFile, "C:\\PAF\\DATA\\PRINT.DAT");
  EXPECT_EQ(Row(18), "");
}

TEST_F(OutputMenuTest, OverwriteQuestion) {
  // Only 'Y' or 'y' deletes the old file. Another key, here 'N' or F1, keeps a text file and still
  // accepts its name.
  for (KeyCode answer : {KeyCode('N'), KeyCode('y'), KeyCode(kKeyF1)}) {
    // Put back on each pass, since the 'y' answer removes it.
    files.Put("C:\\DB\\OUT.TXT", "old report");
    console.PushKey('3');
    console.PushText("out.txt\r");
    console.PushKey(answer);
    EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
    EXPECT_EQ(session.settings.outputFile, "C:\\DB\\OUT.TXT");
    // The file goes at the prompt itself, before a report is written.
    EXPECT_EQ(files.Exists("C:\\DB\\OUT.TXT"), answer != 'y') << answer;
    EXPECT_EQ(Row(18), "");
  }
}

// An HTML or PDF file is a whole document, never added to: "N" asks for
// another name and leaves the file as it was; "Y" replaces it as for text.
TEST_F(OutputMenuTest, NToAnExistingDocumentAsksForAnotherName) {
  for (const char* name : {"R122.HTM", "R122.PDF", "r.html"}) {
    const std::string path = "C:\\DB\\" + UpperCase(name);
    files.Put(path, "old document");
    console.PushKey('3');
    console.PushText(std::string(name) + "\r");
    console.PushKey('n');
    // No file has this name, so it is accepted without a question.
    console.PushText("other.htm\r");
    EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
    EXPECT_EQ(session.settings.outputFile, "C:\\DB\\OTHER.HTM") << name;
    EXPECT_EQ(files.Get(path), "old document");

    // The first round left the document in place, so the same name brings the question up again,
    // this time answered with 'y'.
    console.PushKey('3');
    console.PushText(std::string(name) + "\r");
    console.PushKey('y');
    EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
    EXPECT_EQ(session.settings.outputFile, path);
    EXPECT_FALSE(files.Exists(path)) << name;
  }
}

// Neither answer to "Overwrite it?" may touch a file of the database, the
// settings or the report's own files: the name is refused and asked again.
TEST_F(OutputMenuTest, AFileOfTheProgramIsRefusedAndTheNameAskedAgain) {
  // Gives the files known contents, so that the checks below can tell an untouched file from one
  // replaced or emptied.
  files.Put("C:\\DB\\NAME2.DAT", "names");
  files.Put("C:\\DB\\INDIV2.DAT", "people");
  files.Put("C:\\DB\\KINSPN.CFG", "settings");
  struct Case {
    std::string typed;
    std::string message;
  };
  const std::string tail = ": not a report file.  Hit any key";
  // The names come with leading blanks, in mixed case and with a ".\" in front. The message
  // repeats what was typed, less the blanks, while the check still finds the file behind it.
  for (const Case& c : std::vector<Case>{
           {"NAME2.DAT", "NAME2.DAT is a file of the database"},
           {"  indiv2.dat", "indiv2.dat is a file of the database"},
           {".\\Kinspn.cfg", ".\\Kinspn.cfg is the printer settings file"},
       }) {
    // Had the overwrite question come instead of the refusal, 'Y' would have deleted the file and
    // 'N' would have kept it as the report file. Both are tried, and the file must survive with
    // its contents.
    for (KeyCode answer : {KeyCode('N'), KeyCode('Y')}) {
      console.PushKey('3');
      console.PushText(c.typed + "\r");
      console.PushKey(answer);  // taken by the message, were no question asked
      console.PushText("out.txt\r");
      EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
      EXPECT_EQ(session.settings.outputFile, "C:\\DB\\OUT.TXT") << c.typed;
      EXPECT_TRUE(Shown(23, c.message + tail)) << c.typed;
      EXPECT_EQ(files.Get("C:\\DB\\NAME2.DAT"), "names");
      EXPECT_EQ(files.Get("C:\\DB\\INDIV2.DAT"), "people");
      EXPECT_EQ(files.Get("C:\\DB\\KINSPN.CFG"), "settings");
    }
  }
}

// HTML, PDF and UTF-8 text in a directory that does not exist are refused
// at the prompt; the code page 437 file is taken, as it always was, and
// fails when the report opens it.
TEST_F(OutputMenuTest, ANewerFormatInAMissingDirectoryIsRefusedAtThePrompt) {
  struct Case {
    std::string typed;
    bool utf8;
    bool refused;
  };
  // The same name "\NONE\R.TXT" appears twice: as UTF-8 text it is refused, as code page 437 text
  // it is accepted. The last case shows that HTML passes where the directory exists.
  for (const Case& c : std::vector<Case>{{"\\NONE\\R.HTM", false, true},
                                         {"\\NONE\\r.pdf", false, true},
                                         {"\\NONE\\R.TXT", true, true},
                                         {"\\NONE\\R.TXT", false, false},
                                         {"R.HTM", false, false}}) {
    session.utf8ReportFile = c.utf8;
    // Marks where this case's waits begin. The record grows over the whole test, so a message
    // shown for an earlier case would otherwise count for this one.
    const std::size_t waited = console.waits().size();
    console.PushKey('3');
    console.PushText(c.typed + "\r");
    if (c.refused) {
      console.PushKey('x');  // the message
      console.PushText("out.htm\r");
    }
    EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
    // A bare name goes to the database directory. The rooted path stands as typed, being in upper
    // case already. For a refused name this value is not used.
    const std::string taken = c.typed.starts_with("R") ? "C:\\DB\\R.HTM" : c.typed;
    EXPECT_EQ(session.settings.outputFile, c.refused ? "C:\\DB\\OUT.HTM" : taken);
    const std::string message = c.typed + ": the directory \\NONE does not exist  Hit any key";
    // Looks only at the screens from the mark onwards, and must find the message for a refused
    // name and not find it for an accepted one.
    const bool told = std::any_of(console.waits().begin() + static_cast<std::ptrdiff_t>(waited),
                                  console.waits().end(), [&](const ScreenBuffer& screen) {
                                    return screen.TrimmedRow(23).rfind(message, 0) == 0;
                                  });
    EXPECT_EQ(told, c.refused) << c.typed;
  }
}

// A full path puts the report anywhere, and is refused like a plain name
// when it leads to a file of the database.
TEST_F(OutputMenuTest, AFullPathStandsAlone) {
  files.Put("C:\\DB\\NAME2.DAT", "names");
  // Makes C:\OUT exist, without which the HTML and PDF names below would be refused for a missing
  // directory.
  files.Put("C:\\OUT\\KEEP", "");
  struct Case {
    std::string typed;
    std::string outputFile;
  };
  // A path with forward slashes keeps its case, while one with backslashes is put in upper case,
  // with or without a drive.
  for (const Case& c : std::vector<Case>{
           {"/out/r122.htm", "/out/r122.htm"},
           {"\\out\\r122.htm", "\\OUT\\R122.HTM"},
           {"c:\\out\\r122.pdf", "C:\\OUT\\R122.PDF"},
       }) {
    console.PushKey('3');
    console.PushText(c.typed + "\r");
    EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
    EXPECT_EQ(session.settings.outputFile, c.outputFile);
  }
  // The second spelling has forward slashes, lower case and no drive, yet it leads to the same
  // database file and is refused too.
  for (const char* typed : {"C:\\DB\\NAME2.DAT", "/db/name2.dat"}) {
    console.PushKey('3');
    console.PushText(std::string(typed) + "\r");
    // Answers the refusal message, so that the name typed next reaches the prompt.
    console.PushKey('Y');
    console.PushText("out.txt\r");
    EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
    EXPECT_EQ(session.settings.outputFile, "C:\\DB\\OUT.TXT") << typed;
    EXPECT_TRUE(Shown(23, std::string(typed) + " is a file of the database")) << typed;
    EXPECT_EQ(files.Get("C:\\DB\\NAME2.DAT"), "names");
  }
}

TEST_F(OutputMenuTest, LeadingBlanksOfTheNameAreDropped) {
  console.PushKey('3');
  console.PushText("  out.txt\r");
  EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
  EXPECT_EQ(session.settings.outputFile, "C:\\DB\\OUT.TXT");
  console.PushKey('3');
  // A name of nothing but blanks is empty once they are dropped, so it gets the default name.
  console.PushText("   \r");
  EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
  EXPECT_EQ(session.settings.outputFile, "C:\\DB\\PRINT.DAT");
}

TEST_F(OutputMenuTest, LongPathsAreKeptWhole) {
  // The directory has 74 characters and PRINT.DAT adds 9, so the path of 83 is longer than both
  // the 60 characters of the DOS record and a screen row.
  std::string dir = "C:\\" + std::string(70, 'D') + "\\";
  session.settings.databaseDir = dir;
  files.Put(dir + "NAME2.DAT", "");
  console.PushKeys({'3', kKeyEnter});
  RunOutputLocationMenu(session);
  EXPECT_EQ(session.settings.outputFile, dir + "PRINT.DAT");
}

TEST_F(OutputMenuTest, PrinterCodeEntryShowsAndSavesTheCode) {
  // Printer, then "2.  Compressed ON printer code": 27 at the first prompt,
  // Enter at the second; save; proceed.
  console.PushKeys({'2', '2', '2', '7', kKeyEnter, kKeyEnter, 'S', '0'});
  EXPECT_EQ(RunOutputLocationMenu(session), MainState::StartingIndividualMenu);
  EXPECT_EQ(session.settings.destination, OutputDestination::Printer);
  EXPECT_EQ(session.settings.page.compressOnCount, 1);
  // The code takes 4 columns, and the other 18 of the 22 must be blank.
  EXPECT_EQ(console.screen().Text(6, 43, 22), "\\027" + std::string(18, ' '));
  std::string saved = files.Get("C:\\DB\\KINSPN.CFG");
  // The first line has 3 characters with its line end, the second 5 and the third 22, which makes
  // 30. The third has five places of four characters, and a place without a code is a backslash
  // and three blanks.
  EXPECT_EQ(saved.substr(0, 30), "N\r\n 1 \r\n\\027\\   \\   \\   \\   \r\n");
  // The prompts must leave nothing behind on these rows.
  for (int row = 18; row <= 22; ++row) EXPECT_EQ(Row(row), "") << row;
}

TEST_F(OutputMenuTest, NoCodesAndARefusedCode) {
  // Off codes: Enter at once -> none. On codes: 300 is refused with the
  // bell, then 1 is taken at the same prompt, then Enter.
  console.PushKeys({'2', '3', kKeyEnter, '2', '3', '0', '0', '1', kKeyEnter, kKeyEnter, '0'});
  RunOutputLocationMenu(session);
  EXPECT_EQ(session.settings.page.compressOffCount, 0);
  EXPECT_EQ(console.screen().Text(7, 43, 20), "No printer codes    ");
  EXPECT_EQ(session.settings.page.compressOnCount, 1);
  EXPECT_EQ(session.settings.page.compressOnCodes[0], 1);
  // One bell, for the 300 alone.
  EXPECT_EQ(console.beeps(), 1);
}

TEST_F(OutputMenuTest, ValueEntry) {
  struct Case {
    std::vector<KeyCode> digits;
    std::int16_t topMargin;
  } cases[] = {
      {{'5', kKeyEnter}, 5},
      {{'1', '2', '0'}, 120},
      {{kKeyEnter}, 6},
  };
  for (const auto& c : cases) {
    session.settings.page.topMargin = 6;
    console.PushKeys({'2', '4'});
    for (KeyCode key : c.digits) console.PushKey(key);
    console.PushKey('0');
    RunOutputLocationMenu(session);
    EXPECT_EQ(session.settings.page.topMargin, c.topMargin);
    // Three columns for the number, a blank and "lines" make the 9 columns compared.
    EXPECT_EQ(console.screen().Text(8, 43, 9), PresentSize(c.topMargin, "lines"));
    EXPECT_EQ(Row(18), "");
  }
}

TEST_F(OutputMenuTest, EscapeSavesAndShowsTheMenuAgain) {
  // Item 1 switches the print to compressed, which the file records as "C" in its first line and
  // the menu shows on row 5.
  console.PushKeys({'2', '1', kKeyEscape, '0'});
  RunOutputLocationMenu(session);
  EXPECT_EQ(files.Get("C:\\DB\\KINSPN.CFG").substr(0, 3), "C\r\n");
  EXPECT_EQ(console.screen().Text(5, 43, 14), "Compressed    ");
}

TEST_F(OutputMenuTest, AFailedSaveIsReportedAndNothingIsClaimed) {
  // No file was put under this directory, so it does not exist and the save fails.
  session.settings.databaseDir = "C:\\GONE\\";
  console.PushKeys({'2', 'S'});
  console.PushKey('x');  // answers the message
  console.PushKey('0');
  RunOutputLocationMenu(session);
  EXPECT_FALSE(files.Exists("C:\\GONE\\KINSPN.CFG"));
  // With no key left over, the message was answered and the menu came back to take '0'.
  EXPECT_TRUE(console.scriptEmpty());
}

// The reason stands at the end of a failure, so a message too long for
// the row keeps its end.
TEST_F(OutputMenuTest, ALongFailureKeepsItsReason) {
  // The path has 83 characters and the reason adds 25, so the message is too long for a row of 80
  // even before "Hit any key" is added.
  const std::string path = "C:\\" + std::string(70, 'D') + "\\PRINT.DAT";
  console.PushKey('x');
  ShowFailure(session, Status::Failure(path + ": No space left on device"));
  ASSERT_EQ(console.waits().size(), 1u);
  const ScreenBuffer& shown = console.waits()[0];
  // The dots stand where the front of the path was cut.
  EXPECT_EQ(shown.Row(23).substr(0, 3), "...");
  EXPECT_TRUE(shown.Row(23).ends_with("DD\\PRINT.DAT: No space left on device  Hit any key"))
      << shown.Row(23);
  // The message must not run on to the next row, and once the key is pressed its own row is
  // cleared.
  EXPECT_EQ(shown.TrimmedRow(24), "");
  EXPECT_EQ(Row(23), "");
}

TEST(PresentValuesTest, Formats) {
  // The second argument is how many codes count, so the 255s after the first are not shown. Codes
  // are decimal with three digits: 15 becomes \015.
  EXPECT_EQ(PresentCodes({15, 255, 255, 255, 255}, 1), "\\015");
  EXPECT_EQ(PresentCodes({27, 7, 1, 2, 3}, 5), "\\027\\007\\001\\002\\003");
  EXPECT_EQ(PresentCodes({27, 7, 1, 2, 3}, 0), "No printer codes    ");
  // The number is set to the right in three columns, so 6 gets two blanks in front and 120 gets
  // none.
  EXPECT_EQ(PresentSize(6, "lines"), "  6 lines");
  EXPECT_EQ(PresentSize(120, "spaces"), "120 spaces");
}

}  // namespace
}  // namespace kinspan
