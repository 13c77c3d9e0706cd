// The program on a terminal of 80x24, one row short of its screen: each
// screen leaves out a row that holds nothing to read, and every text
// stands where it stands at 80x25 but for the key line, which moves up
// to row 24.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

class ShortTerminalE2eTest : public ::testing::Test {
 protected:
  ShortTerminalE2eTest() {
    EXPECT_TRUE(ImportSample(database));
    ResizeBeforeLaunch(80, 24);
  }
  // Resizes the terminal and waits until the shell in it has the size:
  // tmux hands the new size to the terminal a little later.
  void ResizeBeforeLaunch(int columns, int rows) {
    tmux.Resize(columns, rows);
    const std::string size = "size-" + std::to_string(rows) + "x" + std::to_string(columns);
    for (int attempt = 0; attempt < 50; ++attempt) {
      tmux.Run("clear; echo \"size-$(stty size | tr ' ' x)\"");
      if (tmux.WaitFor(size, std::chrono::milliseconds(200))) return;
    }
    ADD_FAILURE() << "the terminal never became " << size;
  }
  // Row `row` (from 1) of the pane now.
  std::string Row(int row) { return tmux.Capture()[static_cast<std::size_t>(row - 1)]; }
  // Waits until row `row` reads `text`.
  ::testing::AssertionResult WaitForRow(int row, const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Row(row) != text) {
      if (std::chrono::steady_clock::now() > end) {
        return ::testing::AssertionFailure() << "row " << row << " is not \"" << text << "\":\n"
                                             << tmux.Dump();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return ::testing::AssertionSuccess();
  }

  TempDir work;
  const std::string database = work.prefix() + "FAMILY";
  TmuxSession tmux;
};

TEST_F(ShortTerminalE2eTest, TheMenusAndTheSearchForm) {
  Launch(tmux, ShellQuote(database));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  std::vector<std::string> menu = tmux.Capture();
  EXPECT_EQ(Columns(menu[10], 20, 39), "╔ What is the location of the output?═╗") << tmux.Dump();
  EXPECT_EQ(Columns(menu[16], 20, 39),
            "╚" + Repeat("═", 7) + " <Character> ↑ ↓ or ◄─┘" + Repeat("═", 7) + "╝");
  EXPECT_EQ(Columns(menu[21], 16, 49), "to name the files read, and imply no endorsement.");
  EXPECT_EQ(menu[23], Repeat("▓", 80)) << "the backdrop's last shaded row";

  tmux.Press("2");  // the printer settings, over the same backdrop
  ASSERT_TRUE(tmux.WaitFor("Present values:"));
  EXPECT_NE(tmux.Capture()[13].find("S.  Save configuration"), std::string::npos) << tmux.Dump();
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));

  tmux.Press("2");
  ASSERT_TRUE(tmux.WaitFor("F1 - Search   F2 - Quit"));
  EXPECT_EQ(Row(21), Repeat("=", 79)) << tmux.Dump();
  EXPECT_EQ(Row(24), "F1 - Search   F2 - Quit") << tmux.Dump();
  tmux.Press("F2");
  ASSERT_TRUE(tmux.WaitFor("Are you sure? (Y/N)"));
  EXPECT_EQ(Row(23), "Are you sure? (Y/N)");
  EXPECT_EQ(Row(24), "F1 - Search   F2 - Quit");

  // A terminal that grows to 25 rows gets the screen as it is at 80x25.
  tmux.Resize(80, 25);
  ASSERT_TRUE(WaitForRow(25, "F1 - Search   F2 - Quit"));
  EXPECT_EQ(Row(23), "Are you sure? (Y/N)");
  EXPECT_EQ(Row(24), "");
  tmux.Resize(80, 24);
  ASSERT_TRUE(WaitForRow(24, "F1 - Search   F2 - Quit"));

  tmux.Press("y");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
}

TEST_F(ShortTerminalE2eTest, AReportItsClosingStepAndItsView) {
  Launch(tmux, ShellQuote(database));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  tmux.Press("1");  // the screen
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  ASSERT_TRUE(ReportOnKnownRin(tmux, "122"));
  const std::vector<std::string> closing = tmux.Capture();
  EXPECT_EQ(closing[23].find("Hit <Enter>"), 34u) << tmux.Dump();
  EXPECT_EQ(closing[23].find("Hit any key to quit"), std::string::npos) << tmux.Dump();
  EXPECT_NE(closing[22].find(" - "), std::string::npos) << "the index's last line\n" << tmux.Dump();

  tmux.Press("Home");  // the view, from the report's first row
  ASSERT_TRUE(tmux.WaitFor("Enter or Esc: back"));
  std::vector<std::string> top = tmux.Capture();
  EXPECT_NE(top[0].find("Relatives of Rufus"), std::string::npos) << tmux.Dump();
  EXPECT_NE(top[23].find("PgUp PgDn"), std::string::npos) << tmux.Dump();
  EXPECT_NE(top[23].find("1-23 of "), std::string::npos) << tmux.Dump();
  tmux.Press("Down");
  ASSERT_TRUE(tmux.WaitFor("2-24 of "));
  EXPECT_EQ(tmux.Capture()[0], top[1]) << tmux.Dump();

  tmux.Press("Escape");
  ASSERT_TRUE(tmux.WaitForGone("Enter or Esc: back"));
  EXPECT_EQ(tmux.Capture(), closing) << tmux.Dump();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
}

TEST_F(ShortTerminalE2eTest, OneRowOrColumnLessIsRefused) {
  for (auto [columns, rows] : {std::pair{80, 23}, std::pair{79, 24}}) {
    ResizeBeforeLaunch(columns, rows);
    Launch(tmux, ShellQuote(database));
    const std::string size = std::to_string(columns) + "x" + std::to_string(rows);
    ASSERT_TRUE(tmux.WaitFor("kinspan-exit=1")) << size;
    EXPECT_TRUE(tmux.WaitFor("The terminal is " + size + "; Kinspan needs at least 80 columns"));
  }
}

}  // namespace
}  // namespace kinspan
