// The sample GEDCOM files written by real programs, imported and read back
// through the database readers.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "database/dates.h"
#include "database/readers.h"
#include "database/record_count.h"
#include "host/memory_file_system.h"
#include "import/import_job.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\DB\\";

std::string ReadHostFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// Level-0 records with this tag, counted straight from the text.
int CountRecords(const std::string& text, const std::string& tag) {
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("0 @") && line.ends_with("@ " + tag)) ++count;
  }
  return count;
}

class GedcomSamplesTest : public ::testing::Test {
 protected:
  // Imports NAME.ged of tests/data/ into C:\DB\.
  void Import(const std::string& name) {
    ImportFrom(std::filesystem::path(KINSPAN_GEDCOM_TEST_DIR) / name);
  }

  void ImportFrom(const std::filesystem::path& path) {
    ASSERT_TRUE(std::filesystem::exists(path)) << path << " is not there";
    text = ReadHostFile(path);
    files.Put("C:\\IN\\SAMPLE.GED", text);
    report = ImportGedcomFile(files, "C:\\IN\\SAMPLE.GED", kDir, {});
    ASSERT_TRUE(report.status.ok()) << path << ": " << report.status.message();
  }

  // How many generations of descendants (or of ancestors) the person has.
  int DescendantDepth(int rin, int limit = 20) {
    int depth = 0;
    for (const auto& [spouse, children] : Marriages(rin)) {
      for (int child : children) {
        if (limit > 0) depth = std::max(depth, 1 + DescendantDepth(child, limit - 1));
      }
    }
    return depth;
  }
  int AncestorDepth(int rin, int limit = 20) {
    if (Person(rin).parentsMarriage == 0 || limit == 0) return 0;
    int depth = 0;
    for (int parent : Parents(rin)) {
      if (parent != 0) depth = std::max(depth, 1 + AncestorDepth(parent, limit - 1));
    }
    return depth;
  }

  IndividualRecord Person(int rin) { return ReadIndividual(files, kDir, rin); }
  std::string Name(std::int16_t number) { return ReadName(files, kDir, number); }
  std::string Surname(int rin) { return Name(Person(rin).surname); }

  std::vector<int> Parents(int rin) {
    MarriageRecord family = ReadMarriage(files, kDir, Person(rin).parentsMarriage);
    return {family.husband, family.wife};
  }

  // The children of a marriage in the family's order: the chain runs from
  // the last one back.
  std::vector<int> Children(int marriage) {
    std::vector<int> chain;
    for (int rin = ReadMarriage(files, kDir, marriage).firstChild; rin != 0 && chain.size() < 100;
         rin = Person(rin).nextSibling) {
      chain.insert(chain.begin(), rin);
    }
    return chain;
  }

  // Each marriage of the person: the spouse and the children.
  std::vector<std::pair<int, std::vector<int>>> Marriages(int rin) {
    std::vector<std::pair<int, std::vector<int>>> marriages;
    for (int number = Person(rin).firstMarriage; number != 0 && marriages.size() < 20;) {
      MarriageRecord marriage = ReadMarriage(files, kDir, number);
      bool husband = marriage.husband == rin;
      marriages.push_back({husband ? marriage.wife : marriage.husband, Children(number)});
      number = husband ? marriage.husbandNextMarriage : marriage.wifeNextMarriage;
    }
    return marriages;
  }

  // The imported database holds as many people and families as the text
  // has INDI and FAM records, and the headers say so; no line was refused.
  void ExpectTheCountsOfTheFile(const std::string& label) {
    EXPECT_EQ(report.individuals, CountRecords(text, "INDI")) << label;
    EXPECT_EQ(report.marriages, CountRecords(text, "FAM")) << label;
    EXPECT_EQ(ReadRecordCount(files, kDir, kIndividualFile).value_or(-1),
              report.individualRecords)
        << label;
    EXPECT_EQ(ReadRecordCount(files, kDir, kMarriageFile).value_or(-1), report.marriages)
        << label;
    EXPECT_EQ(report.gedcom.warnings.Count(WarningKind::BadLine), 0) << label;
    EXPECT_EQ(report.gedcom.warnings.Count(WarningKind::MissingRecord), 0) << label;
  }

  using Family = std::vector<std::pair<int, std::vector<int>>>;

  MemoryFileSystem files;
  std::string text;
  ImportReport report;
};

TEST_F(GedcomSamplesTest, EachImportsWithTheCountsOfTheFile) {
  struct Case {
    const char* name;
    int individuals;
  } cases[] = {
      {"bronte.ged", 14},      {"bach.ged", 33},
      {"kennedy.ged", 208},    {"EnglishTudorRoyalFamily.ged", 347},
      {"washington.ged", 529},
  };
  for (const auto& c : cases) {
    files = MemoryFileSystem();
    Import(c.name);
    if (HasFatalFailure()) return;
    EXPECT_EQ(report.individuals, c.individuals) << c.name;
    ExpectTheCountsOfTheFile(c.name);
  }
}

TEST_F(GedcomSamplesTest, BronteFamily) {
  Import("bronte.ged");
  if (HasFatalFailure()) return;
  // Patrick Brontë, @I0001@.
  IndividualRecord patrick = Person(1);
  EXPECT_EQ(Surname(1), "Bront\x89");
  EXPECT_EQ(Name(patrick.given1), "Patrick");
  EXPECT_EQ(patrick.sex, 'M');
  EXPECT_EQ(YearText(patrick.birthDate), "1777");
  EXPECT_EQ(YearText(patrick.deathDate), "1861");
  EXPECT_EQ(Name(patrick.birthPlace[0]), "County Down");
  EXPECT_EQ(Name(patrick.birthPlace[1]), "Ireland");
  EXPECT_EQ(Name(patrick.deathPlace[0]), "Haworth");
  EXPECT_EQ(Parents(1), (std::vector<int>{11, 10}));
  EXPECT_EQ(Marriages(1), (Family{{2, {3, 4, 5, 6, 7, 8}}}));
  // Charlotte, his third child, married Arthur Bell Nicholls.
  EXPECT_EQ(Name(Person(5).given1), "Charlotte");
  EXPECT_EQ(Marriages(5), (Family{{9, {}}}));
  EXPECT_EQ(Name(Person(9).given2), "Bell");
  EXPECT_EQ(YearText(Person(11).deathDate), "1808");  // "abt 1808"
}

TEST_F(GedcomSamplesTest, KennedyFamily) {
  Import("kennedy.ged");
  if (HasFatalFailure()) return;
  // John Fitzgerald Kennedy, @I104@, second of his parents' nine children.
  IndividualRecord john = Person(104);
  EXPECT_EQ(Surname(104), "KENNEDY");
  EXPECT_EQ(Name(john.given2), "Fitzgerald");
  EXPECT_EQ(YearText(john.birthDate), "1917");
  EXPECT_EQ(YearText(john.deathDate), "1963");
  // "Brookline, , Norfolk County, MA, USA"
  EXPECT_EQ(Name(john.birthPlace[0]), "Brookline");
  EXPECT_EQ(john.birthPlace[1], 0);
  EXPECT_EQ(Name(john.birthPlace[2]), "Norfolk County");
  EXPECT_EQ(Name(john.birthPlace[3]), "MA, USA");
  EXPECT_EQ(Parents(104), (std::vector<int>{105, 66}));
  EXPECT_EQ(Children(john.parentsMarriage),
            (std::vector<int>{91, 104, 127, 107, 99, 119, 125, 101, 98}));
  EXPECT_EQ(Marriages(104), (Family{{22, {94, 90, 122}}}));
  // Jacqueline Bouvier married twice, FAMS @F8@ then @F70@.
  EXPECT_EQ(Marriages(22), (Family{{104, {94, 90, 122}}, {164, {}}}));
}

TEST_F(GedcomSamplesTest, WashingtonFamily) {
  Import("washington.ged");
  if (HasFatalFailure()) return;
  IndividualRecord george = Person(1);
  EXPECT_EQ(Surname(1), "WASHINGTON");
  EXPECT_EQ(Name(george.title), "[FIRST U.S. PRESI");  // NSFX cut to 17
  EXPECT_EQ(YearText(george.birthDate), "1732");
  EXPECT_EQ(YearText(george.deathDate), "1799");
  EXPECT_EQ(YearText(george.burialDate), "1799");
  EXPECT_EQ(Name(george.birthPlace[0]), "Wakefield");
  EXPECT_EQ(Name(george.birthPlace[3]), "Virginia");
  EXPECT_EQ(Parents(1), (std::vector<int>{3, 4}));
  EXPECT_EQ(Children(george.parentsMarriage), (std::vector<int>{1, 5, 6, 7, 8, 9}));
  // Augustine, born "1693/94".
  EXPECT_EQ(YearText(Person(3).birthDate), "1693");
  EXPECT_EQ(Parents(3), (std::vector<int>{10, 11}));
  EXPECT_EQ(Children(Person(3).parentsMarriage), (std::vector<int>{12, 3, 13}));
  EXPECT_EQ(Surname(4), "BALL");
}

TEST_F(GedcomSamplesTest, TudorFamily) {
  Import("EnglishTudorRoyalFamily.ged");
  if (HasFatalFailure()) return;
  IndividualRecord henry = Person(1);
  EXPECT_EQ(Surname(1), "Tudor");
  EXPECT_EQ(Name(henry.title), "King Henry VII");  // the first NAME's NSFX
  EXPECT_EQ(YearText(henry.birthDate), "1456");    // "28 Jan 1456-1457"
  EXPECT_EQ(YearText(henry.deathDate), "1509");
  EXPECT_EQ(Name(henry.birthPlace[0]), "Pembroke Castle");
  EXPECT_EQ(Marriages(1), (Family{{2, {28, 66, 14, 39, 27}}}));
}

// The project's own sample family, as its README describes it.
TEST_F(GedcomSamplesTest, SampleFamily) {
  ImportFrom(KINSPAN_SAMPLE_GEDCOM);
  if (HasFatalFailure()) return;
  EXPECT_EQ(report.individuals, 359);
  EXPECT_EQ(report.marriages, 116);
  EXPECT_EQ(report.gedcom.warnings.Total(), 1);  // Dvořáková
  ExpectTheCountsOfTheFile("family.ged");
  IndividualRecord rufus = Person(122);
  EXPECT_EQ(Name(rufus.given1) + " " + Surname(122), "Rufus Ashcombe");
  EXPECT_EQ(Name(rufus.title), "Rev.");
  EXPECT_EQ(DescendantDepth(122), 4);
  EXPECT_EQ(AncestorDepth(122), 5);
  // His sister and his uncle married twice, with children each time.
  for (int rin : {123, 75}) {
    auto marriages = Marriages(rin);
    ASSERT_EQ(marriages.size(), 2u) << rin;
    EXPECT_FALSE(marriages[0].second.empty()) << rin;
    EXPECT_FALSE(marriages[1].second.empty()) << rin;
  }
  EXPECT_EQ(Person(123).parentsMarriage, rufus.parentsMarriage);
  EXPECT_EQ(Parents(Parents(122)[0])[0], Parents(75)[0]);
  // RINs 185 and 187 married; a parent of each is a child of one and the
  // same marriage.
  EXPECT_EQ(Marriages(185).front().first, 187);
  auto grandparents = [&](int rin) {
    std::vector<int> marriages;
    for (int parent : Parents(rin)) {
      if (int number = Person(parent).parentsMarriage) marriages.push_back(number);
    }
    return marriages;
  };
  std::vector<int> a = grandparents(185), b = grandparents(187);
  EXPECT_NE(Person(185).parentsMarriage, Person(187).parentsMarriage);
  EXPECT_TRUE(std::find_first_of(a.begin(), a.end(), b.begin(), b.end()) != a.end());
}

}  // namespace
}  // namespace kinspan
