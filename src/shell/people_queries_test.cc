/*
 * Runs the people queries --list, --find and --relate through RunHeadless, from the argument list
 * to the text and exit code, on small databases built in memory. The fixture writes one family to
 * a memory file system and keeps both output streams, which a test reads after each run. The tests
 * tell four exit codes apart: 0 for an answer, 1 for nobody found, not related, refused or a
 * failed write, 2 for bad arguments, and 3 for a database that could not be read whole.
 */
#include "shell/people_queries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "host/memory_file_system.h"
#include "shell/headless.h"
#include "tests/support/database_builder.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

// Ole and Kim's daughters Ida Maria (living) and Ida; Åsa (CP437 0x8F)
// is nobody's relative.
struct PeopleQueryFixture {
  // The order of the calls gives the RINs, which the tests write out as plain numbers, so a person
  // added in the middle would shift the expected output. The deleted record still takes number 4,
  // which is why the lists go from 3 to 5.
  PeopleQueryFixture() {
    DatabaseBuilder db;
    auto ole = db.Person("Ole", "Berg", 'M').Born(1901).Died(1970);  // 1
    auto kim = db.Person("Kim", "Lund", 'F').Born(1905).Died(1980);  // 2
    auto ida = db.Person("Ida Maria", "Berg", 'F').Born(1990);       // 3
    db.Deleted();                                                    // 4
    db.Person("\x8F" "sa", "Ek", 'F').Born(1930).Died(2000);          // 5
    auto ida2 = db.Person("Ida", "Berg", 'F').Born(1935).Died(2001);  // 6
    db.Marriage(ole, kim, {ida, ida2});
    db.WriteTo(files, kDir);
  }

  // The database directory goes last, after the arguments of the case. Both streams are emptied
  // first, so a test sees the text of its latest run only; str("") leaves the state flags of a
  // stream as they are.
  int Run(std::vector<std::string> args) {
    args.push_back(kDir);
    out.str("");
    err.str("");
    return RunHeadless(args, files, clock, out, err);
  }

  MemoryFileSystem files;
  // With --private the current date helps decide who counts as living, so a fixed date keeps the
  // expected names from changing as years pass.
  FixedClock clock{CalendarDate{11, 2, 2024}};
  std::ostringstream out;
  std::ostringstream err;
};

TEST(PeopleQueriesTest, ListIsEveryoneButTheDeletedAsReportLines) {
  PeopleQueryFixture f;
  EXPECT_EQ(f.Run({"--list"}), 0) << f.err.str();
  // Without --utf8 the lines keep the code page 437 bytes of the names and end in CR LF; with it
  // they are UTF-8 and end in LF alone.
  EXPECT_EQ(f.out.str(),
            "     1.  Ole BERG (1901-1970)\r\n"
            "     2.  Kim LUND (1905-1980)\r\n"
            "     3.  Ida Maria BERG (1990-)\r\n"
            "     5.  \x8Fsa EK (1930-2000)\r\n"
            "     6.  Ida BERG (1935-2001)\r\n");
  EXPECT_EQ(f.err.str(), "");
  EXPECT_EQ(f.Run({"--list", "--utf8", "--private"}), 0);
  // Ida Maria has a birth in 1990 and no death, so --private leaves only her surname and drops the
  // years. The others have a death year and are shown in full.
  EXPECT_EQ(f.out.str(),
            "     1.  Ole BERG (1901-1970)\n"
            "     2.  Kim LUND (1905-1980)\n"
            "     3.  Living BERG\n"
            "     5.  \xC3\x85sa EK (1930-2000)\n"
            "     6.  Ida BERG (1935-2001)\n");
  // Listing must leave no KS.IDX behind in the database directory.
  EXPECT_FALSE(f.files.Exists(kDir + "KS.IDX"));
}

// In UTF-8 every answer shows a name as the report does: the surname's
// accented letters in capitals, a control byte in a name as its glyph,
// never a line end of its own.
TEST(PeopleQueriesTest, Utf8NamesAreTheReportsNameLines) {
  MemoryFileSystem files;
  DatabaseBuilder db;
  auto father = db.Person("J\x81rgen", "M\x81llendorf", 'M').Born(1900);  // 1
  auto child = db.Person("Zo\x89", "M\x81ller", 'F').Born(1930).Title("a\r\nb");  // 2
  // The mother is created inside this call, after the child, and so becomes RIN 3. She has no
  // dates, so her line ends without parentheses.
  db.Marriage(father, db.Person("Kim", "Lund", 'F'), {child});            // 3
  db.WriteTo(files, kDir);
  std::ostringstream out;
  std::ostringstream err;
  FixedClock clock{CalendarDate{11, 2, 2024}};
  auto run = [&](std::vector<std::string> args) {
    args.push_back(kDir);
    out.str("");
    return RunHeadless(args, files, clock, out, err);
  };
  const std::string father8 = "J\xC3\xBCrgen M\xC3\x9CLLENDORF (1900-)";
  // The CR and LF in the title come out as their code page 437 glyphs, a note and an inverse
  // circle. The literal is split before the b because b is a hex digit and would be read as part
  // of the escape.
  const std::string child8 = "Zo\xC3\xAB M\xC3\x9CLLER a\xE2\x99\xAA\xE2\x97\x99" "b (1930-)";
  EXPECT_EQ(run({"--list", "--utf8"}), 0) << err.str();
  EXPECT_EQ(out.str(), "     1.  " + father8 + "\n     2.  " + child8 + "\n     3.  Kim LUND\n");
  // The typed UTF-8 name is turned into code page 437 before matching, so it meets the stored byte
  // 81. Müllendorf shares only the first letters and is not found.
  EXPECT_EQ(run({"--find", "M\xC3\xBCller", "--utf8"}), 0) << err.str();
  EXPECT_EQ(out.str(), "     2.  " + child8 + "\n");
  EXPECT_EQ(run({"--relate", "1", "2", "--utf8"}), 0) << err.str();
  EXPECT_NE(out.str().find("     1.  " + father8 + "\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("     2.  " + child8 + "\n"), std::string::npos) << out.str();
  const std::string related = out.str();
  // No CR may be left anywhere: the one in the title became a glyph, and --utf8 lines end in LF.
  EXPECT_EQ(std::count(related.begin(), related.end(), '\r'), 0);
}

// Full and partial matches are gathered in two lists, each in RIN order, and the full ones are
// written first. For "ida berg" RIN 6 has just those names and RIN 3 has Maria besides, so the
// order is 6 3. A typed word may be the beginning of a name, as "i" finds both Idas but not Kim,
// and a word that matches nothing, like the x in the last case, rules the person out. With
// --soundex, bork and Berg share one code.
TEST(PeopleQueriesTest, FindPutsWholeNamesFirstThenRinOrder) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string lines;  // the RINs found, in order
  } cases[] = {
      {{"--find", "ida berg"}, 0, "6 3"},  // Maria is not matched in 3
      {{"--find", "BERG"}, 0, "1 3 6"},
      {{"--find=i"}, 0, "3 6"},
      {{"--find", "asa"}, 0, "5"},         // the accent folded in the name
      {{"--find", "\xC3\x85S"}, 0, "5"},   // and in the typed text, UTF-8
      {{"--find", "bergström"}, 1, ""},
      {{"--find", "bork", "--soundex"}, 0, "1 3 6"},  // B620
      {{"--find", "bork"}, 1, ""},
      {{"--find", "ida maria berg x"}, 1, ""},
  };
  PeopleQueryFixture f;
  for (const Case& c : cases) {
    EXPECT_EQ(f.Run(c.args), c.exitCode) << c.args[1] << f.err.str();
    std::istringstream lines(f.out.str());
    std::string rins;
    for (std::string line; std::getline(lines, line);) {
      // stoi skips the leading blanks and stops at the period, so "     6.  Ida BERG" gives 6.
      rins += (rins.empty() ? "" : " ") + std::to_string(std::stoi(line));
    }
    EXPECT_EQ(rins, c.lines) << c.args[1];
    EXPECT_EQ(f.err.str(), "");
  }
}

// Both B and --rin name targets here; they are answered in that order with a blank line between.
// The sisters share two parents, and each link of two steps adds a quarter, which makes 50%; the
// father is one step away, which is 50% as well. The path printed for the sisters runs through the
// first common ancestor, 6 to 1 to 3.
TEST(PeopleQueriesTest, RelateTellsTheSectionTheCommonAncestorsAndThePath) {
  PeopleQueryFixture f;
  EXPECT_EQ(f.Run({"--relate", "6", "3", "--rin", "1", "--private"}), 0) << f.err.str();
  EXPECT_EQ(f.out.str(),
            "RIN 3 Living BERG in the complete report of RIN 6: Siblings - s (sister)\r\n"
            "Common ancestors: RIN 1 Ole BERG and RIN 2 Kim LUND\r\n"
            "Path:\r\n"
            "     6.  Ida BERG (1935-2001)\r\n"
            "     1.  Ole BERG (1901-1970)\r\n"
            "     3.  Living BERG\r\n"
            "Relatedness: 50%\r\n"
            "\r\n"
            "RIN 1 Ole BERG in the complete report of RIN 6: Parents - f (father)\r\n"
            "Common ancestor: RIN 1 Ole BERG\r\n"
            "Path:\r\n"
            "     6.  Ida BERG (1935-2001)\r\n"
            "     1.  Ole BERG (1901-1970)\r\n"
            "Relatedness: 50%\r\n");
  // The starting individual is shown as stored, as in its report.
  EXPECT_EQ(f.Run({"--relate", "3", "1", "--private", "--utf8"}), 0);
  // Only the starting individual escapes --private: the same person was "Living BERG" above, when
  // she was the target.
  EXPECT_NE(f.out.str().find("\nPath:\n     3.  Ida Maria BERG (1990-)\n"), std::string::npos)
      << f.out.str();
}

TEST(PeopleQueriesTest, RelateStrangersSelfAndRefusedRins) {
  PeopleQueryFixture f;
  // Being unrelated is an answer, so it goes to the output and not to the error stream, but the
  // exit code is still 1.
  EXPECT_EQ(f.Run({"--relate", "3", "5"}), 1);
  EXPECT_EQ(f.out.str(), "RIN 5 is not related by blood to RIN 3\r\n");
  EXPECT_EQ(f.err.str(), "");
  EXPECT_EQ(f.Run({"--relate", "3", "3"}), 0);
  EXPECT_EQ(f.out.str(), "RIN 3 and RIN 3 are the same individual\r\n");
  // A number with a plus sign is no RIN, as for --rin and --jobs.
  EXPECT_EQ(f.Run({"--relate", "3", "+3"}), 2);
  EXPECT_EQ(f.err.str(),
            "kinspan: --relate A B DIRECTORY needs a whole number for B, not \"+3\" (try --help)\n");

  // A RIN that a report refuses, as A or as B: the report's message.
  for (const char* refused : {"4", "7", "0", "99999999999"}) {
    // The expected message is taken from a report run on the same RIN, so the two can't drift
    // apart. The values are a deleted record, one past the last of 6, zero, and a number too large
    // for 32 bits.
    ASSERT_EQ(f.Run({"--rin", refused}), 1);
    const std::string reportMessage = f.err.str();
    EXPECT_EQ(f.Run({"--relate", refused, "1"}), 1) << refused;
    EXPECT_EQ(f.err.str(), reportMessage);
    EXPECT_EQ(f.out.str(), "");
    EXPECT_EQ(f.Run({"--relate", "1", refused}), 1) << refused;
    EXPECT_EQ(f.err.str(), reportMessage);
    EXPECT_EQ(f.out.str(), "");
  }
}

TEST(PeopleQueriesTest, RelateToABatchSkipsItsBadLinesAndGoesOn) {
  PeopleQueryFixture f;
  f.files.Put("C:\\RINS.TXT", "2\r\nKim\r\n5\r\n6\r\n");
  // Exit code 1 has two causes here, the skipped line and the unrelated RIN 5, and neither stops
  // the targets after it.
  EXPECT_EQ(f.Run({"--relate", "3", "--batch", "C:\\RINS.TXT", "--utf8"}), 1);
  std::vector<std::string> firstLines;
  std::istringstream lines(f.out.str());
  for (std::string line; std::getline(lines, line);) {
    // Only the opening line of each answer starts with "RIN "; the ancestor line, the path and the
    // relatedness do not.
    if (line.starts_with("RIN ")) firstLines.push_back(line);
  }
  EXPECT_EQ(firstLines,
            (std::vector<std::string>{
                "RIN 2 Kim LUND in the complete report of RIN 3: Parents - m (mother)",
                "RIN 5 is not related by blood to RIN 3",
                "RIN 6 Ida BERG in the complete report of RIN 3: Siblings - s (sister)"}));
  EXPECT_EQ(f.err.str(), "kinspan: C:\\RINS.TXT line 2 skipped: it holds no number: Kim\n");
}

TEST(PeopleQueriesTest, AnswersGoToTheOutputFileAndItsFailureIsToldOnce) {
  PeopleQueryFixture f;
  EXPECT_EQ(f.Run({"--find", "kim", "--output", "C:\\FOUND.TXT"}), 0);
  EXPECT_EQ(f.files.Get("C:\\FOUND.TXT"), "     2.  Kim LUND (1905-1980)\r\n");
  EXPECT_EQ(f.out.str(), "");
  // The bad bit outlives the str("") in Run, so the first write of the next run fails. The list
  // has five lines, yet the message comes once, since AnswerLines stops writing after a failure.
  f.out.setstate(std::ios::badbit);
  EXPECT_EQ(f.Run({"--list"}), 1);
  EXPECT_EQ(f.err.str(), "kinspan: standard output: write error\n");
}

// A file cut short: what can be read is written, the reason is told, and
// the exit status is 3 whatever was found, never the 1 of "nobody".
TEST(PeopleQueriesTest, ADatabaseThatCannotBeReadWholeExitsThree) {
  PeopleQueryFixture f;
  const std::string individuals = f.files.Get(kDir + "INDIV2.DAT");
  // Dropping 10 bytes cuts into the last record, RIN 6, while the database still counts six
  // people.
  f.files.Put(kDir + "INDIV2.DAT", individuals.substr(0, individuals.size() - 10));
  const std::string reason =
      "kinspan: could not read the database whole: C:\\PAF\\INDIV2.DAT: record 6 is past the "
      "end of the file\n";
  EXPECT_EQ(f.Run({"--list"}), 3);
  EXPECT_EQ(f.out.str(),
            "     1.  Ole BERG (1901-1970)\r\n"
            "     2.  Kim LUND (1905-1980)\r\n"
            "     3.  Ida Maria BERG (1990-)\r\n"
            "     5.  \x8Fsa EK (1930-2000)\r\n");
  EXPECT_EQ(f.err.str(), reason);
  EXPECT_EQ(f.Run({"--find", "ida"}), 3);
  // RIN 6 is an Ida too, but her record can't be read, so the answer is short and the exit code
  // says so.
  EXPECT_EQ(f.out.str(), "     3.  Ida Maria BERG (1990-)\r\n");
  EXPECT_EQ(f.err.str(), reason);
  EXPECT_EQ(f.Run({"--find", "nobody"}), 3);
  EXPECT_EQ(f.err.str(), reason);
  // Ida's sister's record is read on the way from Ida to her father.
  EXPECT_EQ(f.Run({"--relate", "3", "1"}), 3);
  EXPECT_NE(f.out.str().find("RIN 1 Ole BERG in the complete report of RIN 3: "), std::string::npos)
      << f.out.str();
  // Only the beginning of the message is compared, which leaves open which record it names.
  EXPECT_EQ(f.err.str().rfind("kinspan: could not read the database whole: C:\\PAF\\INDIV2.DAT: ",
                              0),
            0u)
      << f.err.str();
  // Whole again: the answers are as before.
  f.files.Put(kDir + "INDIV2.DAT", individuals);
  // The same query now gives 0, so nothing of the earlier failure is carried from one run to the
  // next.
  EXPECT_EQ(f.Run({"--relate", "3", "1"}), 0);
  EXPECT_EQ(f.err.str(), "");
}

// A name number past the end of NAME2.DAT is a record that could not be
// read as well: the person is listed with the name empty, and the exit
// status is 3.
TEST(PeopleQueriesTest, ANamePastTheEndOfItsFileExitsThree) {
  PeopleQueryFixture f;
  DatabaseBuilder db;
  db.Person("Ole", "Berg", 'M');
  db.Person("Kim", "Lund", 'F');
  PafDatabase database;
  ASSERT_TRUE(db.Build(&database).ok());
  database.individuals[1].given2 = 999;
  // This database is written to the fixture's directory and takes the place of its family, so the
  // list holds two people.
  WriteDatabase(f.files, kDir, database);
  EXPECT_EQ(f.Run({"--list"}), 3);
  EXPECT_EQ(f.out.str(), "     1.  Ole BERG\r\n     2.  Kim LUND\r\n");
  EXPECT_EQ(f.err.str(),
            "kinspan: could not read the database whole: C:\\PAF\\NAME2.DAT: record 999 is past "
            "the end of the file\n");
}

// Bad arguments end the run with exit code 2 and a single line on the error stream, before
// anything is written to the output. Run adds the database directory to each case, so "--relate 1"
// is followed by a directory and not by a B, and C:\OTHER becomes the first of two directories.
TEST(PeopleQueriesTest, BadUseGivesTwoAndOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--list", "--find", "x"}, "one of --list, --find and --relate at a time"},
      {{"--list", "--soundex"}, "--soundex goes with --find"},
      {{"--find", " "}, "--find needs a name"},
      {{"--relate", "x1", "2"}, "--relate needs a whole number, not \"x1\""},
      {{"--relate", "1"}, "--relate A needs a RIN to relate A to: B, --rin B or --batch FILE"},
      {{"--relate", "1", "two"},
       "--relate A B DIRECTORY needs a whole number for B, not \"two\""},
      {{"--list", "--rin", "1"}, "--rin goes with the reports and --relate"},
      {{"--find", "x", "--batch", "B.RIN"}, "--batch goes with the reports and --relate"},
      {{"--relate", "+1", "2"}, "--relate needs a whole number, not \"+1\""},
      {{"--list", "--jobs", "2"}, "--jobs goes with the reports"},
      {{"--find", "x", "C:\\OTHER"},
       "one database directory only, not \"C:\\OTHER\" and \"C:\\PAF\\\""},
  };
  PeopleQueryFixture f;
  for (const Case& c : cases) {
    EXPECT_EQ(f.Run(c.args), 2) << c.message;
    EXPECT_EQ(f.err.str(), "kinspan: " + c.message + " (try --help)\n");
    EXPECT_EQ(f.out.str(), "");
  }
}

}  // namespace
}  // namespace kinspan
