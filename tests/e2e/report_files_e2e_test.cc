// Report files through the menus in a real terminal: the sample's RIN 122
// to R122.HTM and to R122.PDF, and to a text file in UTF-8 when
// KINSPAN_CHARSET says so.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {


class ReportFilesE2eTest : public ::testing::Test {
 protected:
  ReportFilesE2eTest() {
    EXPECT_TRUE(ImportSample(database));
  }
  // From the output menu: the report of RIN 122 to the file `name`, then
  // back at the starting individual menu.
  void ReportToFile(const std::string& name) {
    ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
    tmux.Press("3");
    ASSERT_TRUE(tmux.WaitFor("Location and name of file:"));
    tmux.Type(name);
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
    ASSERT_TRUE(ReportOnKnownRin(tmux, "122")) << tmux.Dump();
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  }
  void Quit() {
    tmux.Press("0");
    ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
  }

  TempDir work;
  std::string database = work.prefix() + "FAMILY";
  TmuxSession tmux;
};

// The files go to the database directory, their names in capitals.
TEST_F(ReportFilesE2eTest, HtmlAndPdfThroughTheMenus) {
  Launch(tmux, ShellQuote(database));
  ReportToFile("r122.htm");
  tmux.Press("4");  // change output
  ReportToFile("r122.pdf");
  Quit();

  const std::string html = ReadHostFile(database + "/R122.HTM");
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u) << html.substr(0, 200);
  EXPECT_NE(html.find("Relatives of Rufus ASHCOMBE Rev."), std::string::npos);
  EXPECT_NE(html.find("id=\"rin-122\""), std::string::npos);
  EXPECT_NE(html.find("href=\"#rin-123\""), std::string::npos);  // his sister in the index
  EXPECT_NE(html.find("</html>"), std::string::npos);

  const std::string pdf = ReadHostFile(database + "/R122.PDF");
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("%%EOF", pdf.size() - 8), std::string::npos);
}

// The same lines as the headless --utf8 run, with CR LF.
TEST_F(ReportFilesE2eTest, CharsetUtf8GivesTheUtf8LinesWithCrLf) {
  const std::string headless = work.prefix() + "headless.txt";
  ASSERT_EQ(std::system((ShellQuote(kBinary) + " --utf8 --rin 122 " + ShellQuote(database) +
                         " > " + ShellQuote(headless))
                            .c_str()),
            0);
  tmux.Run("export KINSPAN_CHARSET=UTF-8");
  Launch(tmux, ShellQuote(database));
  ReportToFile("r122.txt");
  Quit();

  std::string expected;
  for (char c : ReadHostFile(headless)) {
    if (c == '\n') expected += '\r';
    expected += c;
  }
  ASSERT_NE(expected.find("M\xC3\x9CLLENDORF"), std::string::npos);
  EXPECT_EQ(ReadHostFile(database + "/R122.TXT"), expected);
}

}  // namespace
}  // namespace kinspan
