// The whole road in a real terminal: a database on the command line, a
// report file, a RIN (typed, searched for, or from a batch file), the
// report scrolling past, and the program's end with the terminal sane.
#include <gtest/gtest.h>

#include <fstream>

#include "host/real_file_system.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/tmux_session.h"
#include "tests/support/database_builder.h"
#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

// The search resumes one character past each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
int Count(const std::string& text, const std::string& what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
    ++count;
  }
  return count;
}

// Each test gets its own directory, database and terminal session. The tests build on Start() and
// FinishAndCheckTerminal(), and afterwards read the report from disk.
class StartE2eTest : public ::testing::Test {
 protected:
  StartE2eTest() {
    // Two generations: a couple and their three children, the middle one
    // born in 1852.
    DatabaseBuilder db;
    // RINs follow the order of these calls, from 1: John 1, Mary 2, Ann 3, Tom 4, Joe 5. The tests
    // type and expect these numbers, so a new person belongs at the end.
    auto john = db.Person("John", "Smith", 'M').Born(1820).Died(1891);
    auto mary = db.Person("Mary", "Jones", 'F').Born(1825);
    auto ann = db.Person("Ann", "Smith", 'F').Born(1850);
    // Tom and Joe share surname and birth year so that the search for Smith, 1852 has two matches;
    // Ann's 1850 keeps her out.
    auto tom = db.Person("Tom", "Smith", 'M').Born(1852);
    auto joe = db.Person("Joe", "Smith", 'M').Born(1852);
    db.Marriage(john, mary, {ann, tom, joe});
    RealFileSystem files;
    db.WriteTo(files, database + "/");
  }
  // Leaves the program at the starting individual menu with FAMILY.TXT as its report file. The
  // terminal settings are saved before the launch, while the shell still has its own.
  void Start() {
    tmux.Run("stty -g > " + ShellQuote(work.prefix() + "stty.before"));
    Launch(tmux, ShellQuote(database));
    ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
    tmux.Press("3");
    ASSERT_TRUE(tmux.WaitFor("Location and name of file:"));
    tmux.Type("family.txt");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
  }
  // Needs stty.before, written before the launch, and a program that is at or on its way to the
  // starting individual menu, where 0 quits.
  void FinishAndCheckTerminal() {
    ASSERT_TRUE(tmux.WaitFor("Identify Starting Individual"));
    tmux.Press("0");
    ASSERT_TRUE(tmux.WaitFor("kinspan-exit=0"));
    tmux.Run("stty -g | cmp -s - " + ShellQuote(work.prefix() + "stty.before") +
             " && echo terminal-is-sane");
    EXPECT_TRUE(tmux.WaitFor("terminal-is-sane"));
  }
  // The name is typed in small letters, but the file on disk has it in capitals.
  std::string ReportFile() { return ReadHostFile(database + "/FAMILY.TXT"); }

  // Must stay ahead of `database`, whose initializer calls work.prefix(). Members are destroyed in
  // reverse, so the session goes before the directory.
  TempDir work;
  std::string database = work.prefix() + "db";
  TmuxSession tmux;
};

TEST_F(StartE2eTest, KnowRinThenTheReportInTheFile) {
  Start();
  tmux.Press("1");
  ASSERT_TRUE(tmux.WaitFor("Which RIN?"));
  tmux.Type("1");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Is this the individual? (Y/N)"));
  // Captured rows count from 0, so form[2] is the third row of the screen.
  std::vector<std::string> form = tmux.Capture();
  EXPECT_EQ(Columns(form[2], 10, 5), "Smith") << tmux.Dump();
  EXPECT_EQ(Columns(form[2], 36, 4), "John");
  EXPECT_EQ(Columns(form[5], 13, 4), "1820");
  tmux.Press("y");
  ASSERT_TRUE(tmux.WaitFor("Hit <Enter>"));
  ASSERT_TRUE(tmux.WaitFor("Index of Names"));
  EXPECT_TRUE(tmux.WaitFor("SMITH, John - i"));
  tmux.Press("Enter");
  FinishAndCheckTerminal();

  std::string report = ReportFile();
  EXPECT_NE(report.find("Relatives of John SMITH  "), std::string::npos) << report;
  // The children stand in the reverse of the order given to Marriage(), each with its RIN. The
  // open "1852-" comes from a person without a death year.
  EXPECT_NE(report.find("Children\r\n\r\n     5.  Joe SMITH (1852-)\r\n"
                        "     4.  Tom SMITH (1852-)\r\n     3.  Ann SMITH (1850-)\r\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("There are 3 Children\r\n"), std::string::npos) << report;
  // The index goes by name, not by RIN, so Joe (5) comes before John (1).
  EXPECT_NE(report.find(std::string(34, ' ') + "Index of Names\r\n\r\n"
                        "SMITH, Ann - c\r\nSMITH, Joe - c\r\nSMITH, John - i\r\nSMITH, Tom - c\r\n"),
            std::string::npos)
      << report;
}

TEST_F(StartE2eTest, SearchWalksTwoMatchesAndAcceptsTheSecond) {
  Start();
  tmux.Press("2");
  ASSERT_TRUE(tmux.WaitFor("Individual Search"));
  ASSERT_TRUE(tmux.WaitFor("F1 - Search"));
  tmux.Type("Smith");
  // Six Tabs lead from the surname, the first field, to the seventh.
  for (int field = 1; field < 7; ++field) tmux.Press("Tab");  // to the birth date
  tmux.Type("1852");
  tmux.Press("F1");
  ASSERT_TRUE(tmux.WaitFor("RIN = 4  Is this the match? (Y/N)"));
  tmux.Press("n");
  ASSERT_TRUE(tmux.WaitFor("Continue with the search? (Y/N)"));
  tmux.Press("y");
  ASSERT_TRUE(tmux.WaitFor("RIN = 5  Is this the match? (Y/N)"));
  EXPECT_EQ(Columns(tmux.Capture()[2], 36, 3), "Joe") << tmux.Dump();
  tmux.Press("y");
  ASSERT_TRUE(tmux.WaitFor("Index of Names"));
  ASSERT_TRUE(tmux.WaitFor("Hit <Enter>"));
  tmux.Press("Enter");
  FinishAndCheckTerminal();
  EXPECT_NE(ReportFile().find("Relatives of Joe SMITH  "), std::string::npos) << ReportFile();
}

TEST_F(StartE2eTest, BatchOfThreeRins) {
  // The temporary stream closes at the end of the statement, so the lines are on disk before the
  // program starts. The order 3, 1, 5 is not sorted, which lets the checks below tell file order
  // from RIN order.
  std::ofstream(database + "/three.rin") << "3\r\n1\r\n5\r\n";
  Start();
  tmux.Press("3");
  ASSERT_TRUE(tmux.WaitFor("Location and name of input file:"));
  tmux.Type("three.rin");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("Hit <Enter>"));
  tmux.Press("Enter");
  FinishAndCheckTerminal();
  std::string report = ReportFile();
  EXPECT_EQ(Count(report, "Relatives of "), 3) << report;
  EXPECT_EQ(Count(report, "Index of Names"), 3) << report;
  EXPECT_LT(report.find("Relatives of Ann SMITH"), report.find("Relatives of John SMITH"));
  EXPECT_LT(report.find("Relatives of John SMITH"), report.find("Relatives of Joe SMITH"));
}

// A report file named after a database file is refused, whichever answer
// the overwrite question would have had, and the name is asked again.
TEST_F(StartE2eTest, AReportFileNamedAfterTheDatabaseIsRefused) {
  // Taken before the launch, to compare with the file after the program has ended.
  const std::string names = ReadHostFile(database + "/NAME2.DAT");
  // Start() would give an acceptable name at once, so its first steps are repeated here, with the
  // saved settings that FinishAndCheckTerminal() compares.
  tmux.Run("stty -g > " + ShellQuote(work.prefix() + "stty.before"));
  Launch(tmux, ShellQuote(database));
  ASSERT_TRUE(tmux.WaitFor("What is the location of the output?"));
  tmux.Press("3");
  ASSERT_TRUE(tmux.WaitFor("Location and name of file:"));
  tmux.Type("name2.dat");
  tmux.Press("Enter");
  const std::string refusal = "name2.dat is a file of the database: not a report file.  Hit any key";
  ASSERT_TRUE(tmux.WaitFor(refusal));
  EXPECT_EQ(Count(tmux.Dump(), "Overwrite it?"), 0);
  // Any key would do, but "y" would also be a yes to an overwrite question.
  tmux.Press("y");
  // The refusal must be gone before typing, or the first letter of the new name could be taken as
  // its "any key".
  ASSERT_TRUE(tmux.WaitForGone(refusal));
  ASSERT_TRUE(tmux.WaitFor("Location and name of file:"));
  tmux.Type("family.txt");
  tmux.Press("Enter");
  FinishAndCheckTerminal();
  EXPECT_EQ(ReadHostFile(database + "/NAME2.DAT"), names);
}

// A batch file that is the report file would read its own reports for
// ever: refused before its first report.
TEST_F(StartE2eTest, ABatchFileThatIsTheReportFileIsRefused) {
  Start();
  // Written after Start(), so the file was not there yet when its name was typed. RIN 1 is valid,
  // so a batch that did run would have a report to write.
  std::ofstream(database + "/FAMILY.TXT") << "1\r\n";
  tmux.Press("3");
  ASSERT_TRUE(tmux.WaitFor("Location and name of input file:"));
  tmux.Type("family.txt");
  tmux.Press("Enter");
  ASSERT_TRUE(tmux.WaitFor("family.txt is the report file.  Hit any key to continue."));
  tmux.Press("x");
  FinishAndCheckTerminal();
  // Read after the program's exit: the single line must have survived the closing as well as the
  // refusal.
  EXPECT_EQ(ReportFile(), "1\r\n");
}

}  // namespace
}  // namespace kinspan
