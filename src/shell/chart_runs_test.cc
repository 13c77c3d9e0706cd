/*
 * Runs chart requests from the command line to the output bytes, on small databases held in a
 * MemoryFileSystem. The first test looks only at the choice of form, through
 * ParseHeadlessArguments and ChartFormatOf. The others take a fixture that writes a family to kDir
 * and then call Run, which returns the exit code and leaves the output and the messages in `out`
 * and `err`. RINs follow the order in which a fixture adds its people, so moving a Person call
 * changes the numbers the tests rely on.
 */
#include "shell/chart_runs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "text/cp437.h"
#include "host/memory_file_system.h"
#include "shell/headless.h"
#include "tests/support/database_builder.h"

namespace kinspan {
namespace {

// The same string goes to WriteTo and to the program, so the run finds the database the fixture
// wrote.
const std::string kDir = "C:\\PAF\\";

TEST(ChartFormatTest, FormatByOptionOrByTheOutputFileName) {
  // The option values and name endings come in mixed case on purpose. The last case sets an option
  // against a name: --format=text wins over A.svg.
  struct Case {
    std::vector<std::string> args;
    ChartFormat format;
  } cases[] = {
      {{}, ChartFormat::Cp437Text},
      {{"--utf8"}, ChartFormat::Utf8Text},
      {{"--format=utf8"}, ChartFormat::Utf8Text},
      {{"--format=SVG"}, ChartFormat::Svg},
      {{"--format=pdf"}, ChartFormat::Pdf},
      {{"--output", "A.svg"}, ChartFormat::Svg},
      {{"--output", "A.Htm"}, ChartFormat::Html},
      {{"--output", "A.PDF"}, ChartFormat::Pdf},
      {{"--output", "A.TXT"}, ChartFormat::Cp437Text},
      {{"--format=text", "--output", "A.svg"}, ChartFormat::Cp437Text},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--pedigree", "--rin", "1", "DIR"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    HeadlessOptions options;
    // An assertion, since ChartFormatOf has nothing meaningful to judge when the parse has failed.
    ASSERT_TRUE(ParseHeadlessArguments(args, &options).ok()) << args.back();
    EXPECT_EQ(ChartFormatOf(options), c.format) << args.back();
  }
}

// A headless run on the database in kDir.
struct RunFixture {
  // Made up front for the tests that name an output file in it.
  RunFixture() { EXPECT_TRUE(files.MakeDirectory("C:\\OUT").ok()); }
  int Run(std::vector<std::string> args) {
    // Emptied first, so that one fixture can run several times and each check sees the last run
    // alone.
    out.str("");
    err.str("");
    args.push_back(kDir);
    return RunHeadless(args, files, clock, out, err);
  }
  MemoryFileSystem files;
  // A fixed date keeps the results the same on whatever day the tests run.
  FixedClock clock{CalendarDate{11, 2, 2024}};
  std::ostringstream out;
  std::ostringstream err;
};

// Ida (3), her parents Ole (1) and Kim (2); RIN 4 deleted.
struct PedigreeFixture : RunFixture {
  PedigreeFixture() {
    // The base part is built before this body, so `files` is ready for WriteTo.
    DatabaseBuilder db;
    auto ole = db.Person("Ole", "Berg", 'M').Born(1901);
    auto kim = db.Person("Kim", "Dahl", 'F');
    auto ida = db.Person("Ida", "Berg", 'F').Born(1930).Died(2000);
    // Takes up RIN 4, so the range of RINs ends at 4 although only three people can be charted.
    db.Deleted();
    db.Marriage(ole, kim, {ida});
    db.WriteTo(files, kDir);
  }
};

TEST(PedigreeRunTest, TextOfEachRinInOrderAndTheRefusedTold) {
  PedigreeFixture f;
  // RIN 9 is refused between two good ones: the exit code is 1, yet both pedigrees come out in the
  // order asked for, 3 before 1.
  EXPECT_EQ(f.Run({"--pedigree", "--generations", "2", "--rin", "3", "--rin", "9", "--rin", "1"}), 1);
  EXPECT_EQ(f.err.str(), "kinspan: RIN 9: RINs must be between 1 and 4\n");
  const std::string text = f.out.str();
  const std::size_t ida = text.find("Pedigree of RIN 3 Ida BERG\r\n");
  const std::size_t ole = text.find("Pedigree of RIN 1 Ole BERG\r\n");
  ASSERT_NE(ida, std::string::npos) << text;
  ASSERT_NE(ole, std::string::npos) << text;
  EXPECT_LT(ida, ole);
  // Ida's parents in boxes of code page 437 lines, each line ended CR LF;
  // the line to her parents leaves her box at its right.
  EXPECT_NE(text.find("\xB3Ole BERG"), std::string::npos) << text;
  EXPECT_NE(text.find("\xB3Kim DAHL"), std::string::npos) << text;
  // The literal is split after \xB3 because a hex escape takes in every hex digit that follows and
  // would swallow 1930.
  EXPECT_NE(text.find("\xB3" "1930-2000  RIN 3\xC3\xC4\xB4"), std::string::npos) << text;
  // Two line feeds in a row would mean a line ended without its CR; an empty line is CR LF CR LF
  // and does not match.
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
}

TEST(PedigreeRunTest, Utf8AndTheDrawnForms) {
  PedigreeFixture f;
  ASSERT_EQ(f.Run({"--pedigree", "--utf8", "--rin", "3"}), 0) << f.err.str();
  EXPECT_NE(f.out.str().find("│Ole BERG"), std::string::npos) << f.out.str();
  // Unlike the code page 437 text, UTF-8 text ends its lines with a bare line feed.
  EXPECT_EQ(f.out.str().find('\r'), std::string::npos);

  ASSERT_EQ(f.Run({"--pedigree", "--format", "svg", "--rin", "3"}), 0) << f.err.str();
  EXPECT_TRUE(f.out.str().starts_with("<?xml")) << f.out.str().substr(0, 60);
  // No form is asked for here; the name's ending alone makes it a PDF.
  ASSERT_EQ(f.Run({"--pedigree", "--output", "C:\\OUT\\P.PDF", "--rin", "3"}), 0) << f.err.str();
  EXPECT_TRUE(f.files.Get("C:\\OUT\\P.PDF").starts_with("%PDF-"));
  ASSERT_EQ(f.Run({"--pedigree", "--output", "C:\\OUT\\P.HTML", "--rin", "3"}), 0) << f.err.str();
  EXPECT_NE(f.files.Get("C:\\OUT\\P.HTML").find("<svg"), std::string::npos);
  // Nobody to draw leaves the file as it was.
  f.files.Put("C:\\OUT\\P.SVG", "kept");
  EXPECT_EQ(f.Run({"--pedigree", "--output", "C:\\OUT\\P.SVG", "--rin", "4"}), 1);
  EXPECT_EQ(f.err.str(), "kinspan: RIN 4: Individual record is deleted.\n");
  EXPECT_EQ(f.files.Get("C:\\OUT\\P.SVG"), "kept");
}

// Tom (1) has Kit (3) by Ann (2) and Lee (5) by Bea (4); Zoe (6) is
// nobody's relative.
struct HalfBrothersFixture : RunFixture {
  HalfBrothersFixture() {
    DatabaseBuilder db;
    auto tom = db.Person("Tom", "Hay", 'M');
    auto ann = db.Person("Ann", "Orr", 'F');
    auto kit = db.Person("Kit", "Hay", 'M');
    auto bea = db.Person("Bea", "Ure", 'F');
    auto lee = db.Person("Lee", "Hay", 'M');
    // Needs no variable, as no marriage names her; she takes RIN 6 all the same.
    db.Person("Zoe", "Ash", 'F');
    // Tom is the only parent the two marriages share. One common ancestor a step above each son
    // gives 1/2 times 1/2, the 25% the chart must show.
    db.Marriage(tom, ann, {kit});
    db.Marriage(tom, bea, {lee});
    db.WriteTo(files, kDir);
  }
};

TEST(RelationshipChartRunTest, HalfBrothersUnderTheirFatherWithTheWords) {
  HalfBrothersFixture f;
  ASSERT_EQ(f.Run({"--relate", "3", "5", "--chart", "--utf8"}), 0) << f.err.str();
  const std::string text = f.out.str();
  const std::size_t tom = text.find("│Tom HAY");
  const std::size_t kit = text.find("│Kit HAY");
  const std::size_t lee = text.find("│Lee HAY");
  ASSERT_NE(tom, std::string::npos) << text;
  // The father above, Kit (A) on the left of the row below and Lee beside him.
  EXPECT_LT(tom, kit);
  EXPECT_LT(kit, lee);
  // Cut from Kit's name to the end of that line, so Lee must stand in the same row and not just
  // later in the text.
  const std::string kitRow = text.substr(kit, text.find('\n', kit) - kit);
  EXPECT_NE(kitRow.find("│Lee HAY"), std::string::npos) << kitRow;
  EXPECT_NE(text.find("How RIN 5 is related to RIN 3\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Lee HAY (RIN 5) is the half-brother of Kit HAY (RIN 3)\n"
                      "Half Siblings - hb\nRelatedness: 25%\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Ann ORR"), std::string::npos);  // not a common ancestor
}

TEST(RelationshipChartRunTest, APairWithNoChartIsToldAndTheOthersDrawn) {
  HalfBrothersFixture f;
  // A is 3 and the targets are 6, 3, 9 and 1: three messages in that order, and one chart.
  EXPECT_EQ(f.Run({"--relate", "3", "6", "3", "9", "1", "--chart"}), 1);
  EXPECT_EQ(f.err.str(),
            "kinspan: RIN 6 is not related by blood to RIN 3\n"
            "kinspan: RIN 3 and RIN 3 are the same individual: no chart\n"
            "kinspan: RIN 9: RINs must be between 1 and 6\n");
  // Kit's father: a line of one, under him.
  EXPECT_NE(f.out.str().find("How RIN 1 is related to RIN 3"), std::string::npos);
  EXPECT_NE(f.out.str().find("Tom HAY (RIN 1) is the father of Kit HAY (RIN 3)"),
            std::string::npos)
      << f.out.str();
  // Drawn as a PDF, the pair has its page.
  ASSERT_EQ(f.Run({"--relate", "3", "5", "--chart", "--format", "pdf"}), 0) << f.err.str();
  EXPECT_TRUE(f.out.str().starts_with("%PDF-"));
}

}  // namespace
}  // namespace kinspan
