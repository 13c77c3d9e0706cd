// The real program in a real terminal: tmux runs it at 80x25, the test
// presses keys and reads the pane as the user would see it.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

void ExpectLocationMenu(const std::vector<std::string>& rows) {
  EXPECT_EQ(rows[0], Repeat("▓", 80));
  EXPECT_EQ(Columns(rows[10], 20, 39), "╔ Where is the PAF database located? ═╗");
  const char* items[] = {"1.  A:", "2.  B:", "3.  C:\\PAF\\DATA", "4.  Other",
                         "0.  Return to System"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Columns(rows[11 + i], 20, 39), "║ " + Padded(items[i]) + " ║") << i;
  }
  EXPECT_EQ(Columns(rows[16], 20, 39),
            "╚" + Repeat("═", 7) + " <Character> ↑ ↓ or ◄─┘" + Repeat("═", 7) + "╝");
  // The backdrop shows on either side of the window.
  EXPECT_EQ(Columns(rows[13], 1, 19), Repeat("▓", 19));
  EXPECT_EQ(Columns(rows[13], 59, 22), Repeat("▓", 22));
}

class KinspanE2eTest : public ::testing::Test {
 protected:
  void SaveTerminalState() { tmux.Run("stty -g > " + ShellQuote(work.prefix() + "stty.before")); }
  void ExpectTerminalRestored() {
    tmux.Run("stty -g | cmp -s - " + ShellQuote(work.prefix() + "stty.before") +
             " && echo terminal-is-sane");
    EXPECT_TRUE(tmux.WaitFor("terminal-is-sane"));
  }

  TempDir work;
  TmuxSession tmux;
};

TEST_F(KinspanE2eTest, MissingDirectoryThenTheMenuThenReturnToSystem) {
  SaveTerminalState();
  Launch(tmux, ShellQuote(work.prefix() + "no-such-directory"));
  ASSERT_TRUE(tmux.WaitFor("The directory you have selected does not exist."));
  std::vector<std::string> rows = tmux.Capture();
  EXPECT_EQ(rows[0], "The directory you have selected does not exist.");
  // The directory as the command line gave it, under the message.
  EXPECT_EQ(rows[1], work.prefix() + "no-such-directory/");
  EXPECT_EQ(rows[2], "");
  EXPECT_EQ(rows[3], "Hit any key to try again.");

  tmux.Press("x");
  ASSERT_TRUE(tmux.WaitFor("Where is the PAF database located?"));
  ExpectLocationMenu(tmux.Capture());

  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
  ExpectTerminalRestored();
}

TEST_F(KinspanE2eTest, DatabaseOnTheCommandLineReachesTheOutputMenu) {
  WriteDatabase(work.prefix() + "Family Tree");
  SaveTerminalState();
  Launch(tmux, ShellQuote(work.prefix() + "Family Tree"));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  std::vector<std::string> rows = tmux.Capture();
  EXPECT_EQ(Columns(rows[10], 20, 39), "╔ What is the location of the output?═╗");
  EXPECT_EQ(Columns(rows[11], 20, 39), "║ " + Padded("1.  Screen") + " ║");
  EXPECT_EQ(Columns(rows[15], 20, 39), "║ " + Padded("0.  Return to System") + " ║");

  // Change directory, then type the directory at the prompt.
  tmux.Press("4");
  ASSERT_TRUE(tmux.WaitFor("Where is the PAF database located?"));
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor("Location of PAF database:"));
  EXPECT_EQ(Columns(tmux.Capture()[17], 25, 26), "Location of PAF database: ");
  tmux.Type(work.prefix() + "Family Tree");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));

  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
  ExpectTerminalRestored();
}

TEST_F(KinspanE2eTest, DirectoryWithoutADatabaseIsRefused) {
  std::filesystem::create_directories(work.prefix() + "empty");
  Launch(tmux, ShellQuote(work.prefix() + "empty"));
  ASSERT_TRUE(tmux.WaitFor("The directory you have selected does not contain a PAF database."));
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Where is the PAF database located?"));
  // Nothing but "Return to System" ends the program: Esc at the prompt's
  // menu leads to the prompt, not out.
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor("Location of PAF database:"));
  tmux.Type(work.prefix() + "empty");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("does not contain a PAF database."));
  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitFor("Where is the PAF database located?"));
  tmux.Press("Down");
  tmux.Press("Down");
  tmux.Press("Down");
  tmux.Press("Down");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
}

// The prompt's editing keys as a real terminal sends them, then Ctrl+C:
// raw mode hands it over as a key, and it ends the program at once.
TEST_F(KinspanE2eTest, ThePromptEditsInPlaceAndCtrlCEndsTheProgram) {
  WriteDatabase(work.prefix() + "tree");
  SaveTerminalState();
  Launch(tmux, "");
  ASSERT_TRUE(tmux.WaitFor("Where is the PAF database located?"));
  tmux.Press("4");
  ASSERT_TRUE(tmux.WaitFor("Location of PAF database:"));
  const std::string directory = work.prefix() + "tree";
  tmux.Type(directory.substr(1) + "xx");  // no leading "/", two characters too many
  tmux.Press("BSpace");
  tmux.Press("Home");
  tmux.Press("Delete");  // its first character, typed again with the "/"
  tmux.Type(directory.substr(0, 2));
  tmux.Press("End");
  tmux.Press("Left");
  tmux.Press("Delete");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?")) << tmux.Dump();
  tmux.Press("1");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("C-c");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
  EXPECT_EQ(tmux.Capture()[0].find("Identify"), std::string::npos);
  ExpectTerminalRestored();
}

TEST_F(KinspanE2eTest, SmallTerminalGetsAMessageAndAQuietExit) {
  tmux.Resize(60, 20);
  SaveTerminalState();
  Launch(tmux, ShellQuote(work.prefix() + "anywhere"));
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=1"));
  // One line of message, wrapped by the narrow window.
  EXPECT_TRUE(tmux.WaitFor("The terminal is 60x20; Kinspan needs at least 80 columns and"));
  ExpectTerminalRestored();
}

TEST_F(KinspanE2eTest, TerminatedProgramGivesTheTerminalBack) {
  SaveTerminalState();
  const std::string pidFile = work.prefix() + "kinspan.pid";
  tmux.Run("sh -c 'echo $$ > \"$0\"; exec \"$1\"' " + ShellQuote(pidFile) + " " +
           ShellQuote(kBinary) + "; echo \"kinspan-exit=$?\"");
  ASSERT_TRUE(tmux.WaitFor("Where is the PAF database located?"));
  int pid = 0;
  std::ifstream(pidFile) >> pid;
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=143"));
  ExpectTerminalRestored();
}

TEST_F(KinspanE2eTest, HelpPrintsUsage) {
  Launch(tmux, "--help | head -n 2");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
  EXPECT_TRUE(tmux.WaitFor("Usage: kinspan [OPTION...] [DIRECTORY]"));
}

}  // namespace
}  // namespace kinspan
