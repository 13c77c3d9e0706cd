// The report read back at its end in a real terminal: the sample's richest
// report to the screen, paged up to its title and back to its end, and the
// closing screen as it was after the view is left.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {


// The position the view's key line ends with ("24-46 of 250"), or "".
std::string Position(const std::vector<std::string>& screen) {
  const std::string& keys = screen[24];
  std::size_t back = keys.find("Esc: back");
  if (back == std::string::npos) return "";
  std::size_t first = keys.find_first_not_of(' ', back + 9);
  return first == std::string::npos ? "" : keys.substr(first);
}

TEST(ReportViewE2eTest, TheSampleReportPagedUpToItsTitleAndBack) {
  TempDir work;
  const std::string database = work.prefix() + "FAMILY";
  ASSERT_TRUE(ImportSample(database));
  TmuxSession tmux;
  Launch(tmux, ShellQuote(database));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  tmux.Press("1");  // the screen
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  ASSERT_TRUE(ReportOnKnownRin(tmux, "122"));
  const std::vector<std::string> closing = tmux.Capture();
  ASSERT_EQ(closing[23].find("Hit <Enter>"), 34u) << tmux.Dump();

  // Page by page up to the title, each page a new position.
  tmux.Press("PageUp");
  ASSERT_TRUE(tmux.WaitFor("Enter or Esc: back"));
  std::string position = Position(tmux.Capture());
  ASSERT_NE(position, "") << tmux.Dump();
  int pages = 0;
  while (position.rfind("1-23 of ", 0) != 0 && pages < 100) {
    tmux.Press("PageUp");
    ASSERT_TRUE(tmux.WaitForGone(position)) << position;
    position = Position(tmux.Capture());
    ++pages;
  }
  ASSERT_EQ(position.rfind("1-23 of ", 0), 0u) << tmux.Dump();
  EXPECT_GT(pages, 3) << "the report is many pages long";
  std::vector<std::string> top = tmux.Capture();
  EXPECT_NE(top[0].find("Relatives of Rufus"), std::string::npos) << tmux.Dump();
  EXPECT_NE(top[0].find("ASHCOMBE"), std::string::npos) << tmux.Dump();

  // End: the last page, which closes with the index.
  tmux.Press("End");
  ASSERT_TRUE(tmux.WaitForGone("1-23 of "));
  std::string total = position.substr(position.find(" of ") + 4);
  std::vector<std::string> end = tmux.Capture();
  EXPECT_EQ(Position(end).substr(Position(end).find('-') + 1), total + " of " + total)
      << tmux.Dump();

  // Enter: the closing screen exactly as it was, then Enter goes on.
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitForGone("Enter or Esc: back"));
  EXPECT_EQ(tmux.Capture(), closing) << tmux.Dump();
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  tmux.Press("0");
  ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
}

}  // namespace
}  // namespace kinspan
