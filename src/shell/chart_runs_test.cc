#include "shell/chart_runs.h"

#include <gtest/gtest.h>

#include <sstream>

#include "text/cp437.h"
#include "host/memory_file_system.h"
#include "shell/headless.h"
#include "tests/support/database_builder.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

TEST(ChartFormatTest, FormatByOptionOrByTheOutputFileName) {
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
    ASSERT_TRUE(ParseHeadlessArguments(args, &options).ok()) << args.back();
    EXPECT_EQ(ChartFormatOf(options), c.format) << args.back();
  }
}

// Ida (3), her parents Ole (1) and Kim (2); RIN 4 deleted.
struct PedigreeFixture {
  PedigreeFixture() {
    DatabaseBuilder db;
    auto ole = db.Person("Ole", "Berg", 'M').Born(1901);
    auto kim = db.Person("Kim", "Dahl", 'F');
    auto ida = db.Person("Ida", "Berg", 'F').Born(1930).Died(2000);
    db.Deleted();
    db.Marriage(ole, kim, {ida});
    db.WriteTo(files, kDir);
    EXPECT_TRUE(files.MakeDirectory("C:\\OUT").ok());
  }
  int Run(std::vector<std::string> args) {
    out.str("");
    err.str("");
    args.push_back(kDir);
    return RunHeadless(args, files, clock, out, err);
  }
  MemoryFileSystem files;
  FixedClock clock{CalendarDate{11, 2, 2024}};
  std::ostringstream out;
  std::ostringstream err;
};

TEST(PedigreeRunTest, TextOfEachRinInOrderAndTheRefusedTold) {
  PedigreeFixture f;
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
  EXPECT_NE(text.find("\xB3" "1930-2000  RIN 3\xC3\xC4\xB4"), std::string::npos) << text;
  EXPECT_EQ(text.find("\n\n"), std::string::npos);
}

TEST(PedigreeRunTest, Utf8AndTheDrawnForms) {
  PedigreeFixture f;
  ASSERT_EQ(f.Run({"--pedigree", "--utf8", "--rin", "3"}), 0) << f.err.str();
  EXPECT_NE(f.out.str().find("│Ole BERG"), std::string::npos) << f.out.str();
  EXPECT_EQ(f.out.str().find('\r'), std::string::npos);

  ASSERT_EQ(f.Run({"--pedigree", "--format", "svg", "--rin", "3"}), 0) << f.err.str();
  EXPECT_TRUE(f.out.str().starts_with("<?xml")) << f.out.str().substr(0, 60);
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

}  // namespace
}  // namespace kinspan
