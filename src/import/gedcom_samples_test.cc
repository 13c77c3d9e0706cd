// The sample GEDCOM files written by real programs, imported and read back
// through the database readers.

#include <gtest/gtest.h>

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
  // Imports NAME.ged from the shared folder into C:\DB\; skips the test
  // when the folder is not there.
  void Import(const std::string& name) {
#ifndef KINSPAN_SHARED_GEDCOM_DIR
    GTEST_SKIP() << "the sample GEDCOM folder is not configured";
#else
    std::filesystem::path path = std::filesystem::path(KINSPAN_SHARED_GEDCOM_DIR) / name;
    if (!std::filesystem::exists(path)) GTEST_SKIP() << path << " is not there";
    text = ReadHostFile(path);
    files.Put("C:\\IN\\" + name, text);
    report = ImportGedcomFile(files, "C:\\IN\\" + name, kDir, {});
    ASSERT_TRUE(report.ok) << name << ": " << report.error;
#endif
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
      {"bronte.ged", 14},
      {"bach.ged", 33},
      {"kennedy.ged", 208},
      {"EnglishTudorRoyalFamily.ged", 347},
      {"washington.ged", 529},
  };
  for (const auto& c : cases) {
    files = MemoryFileSystem();
    Import(c.name);
    if (IsSkipped()) return;
    const ImportedDatabase& db = report.gedcom.database;
    EXPECT_EQ(db.individualCount, c.individuals) << c.name;
    EXPECT_EQ(db.individualCount, CountRecords(text, "INDI")) << c.name;
    EXPECT_EQ(static_cast<int>(db.marriages.size()), CountRecords(text, "FAM")) << c.name;
    EXPECT_EQ(ReadRecordCount(files, kDir, kIndividualFile), static_cast<int>(db.people.size()))
        << c.name;
    EXPECT_EQ(ReadRecordCount(files, kDir, kMarriageFile), static_cast<int>(db.marriages.size()))
        << c.name;
    EXPECT_EQ(report.gedcom.warnings.Count(WarningKind::BadLine), 0) << c.name;
    EXPECT_EQ(report.gedcom.warnings.Count(WarningKind::MissingRecord), 0) << c.name;
  }
}

TEST_F(GedcomSamplesTest, BronteFamily) {
  Import("bronte.ged");
  if (IsSkipped()) return;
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
  if (IsSkipped()) return;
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
  if (IsSkipped()) return;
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
  if (IsSkipped()) return;
  IndividualRecord henry = Person(1);
  EXPECT_EQ(Surname(1), "Tudor");
  EXPECT_EQ(Name(henry.title), "King Henry VII");  // the first NAME's NSFX
  EXPECT_EQ(YearText(henry.birthDate), "1456");    // "28 Jan 1456-1457"
  EXPECT_EQ(YearText(henry.deathDate), "1509");
  EXPECT_EQ(Name(henry.birthPlace[0]), "Pembroke Castle");
  EXPECT_EQ(Marriages(1), (Family{{2, {28, 66, 14, 39, 27}}}));
}

}  // namespace
}  // namespace kinspan
