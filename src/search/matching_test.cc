/*
 * Checks the matching of one record directly, then drives whole searches through a fixture whose
 * files and console live in memory. A test builds a database, writes it, pushes the keys the user
 * would press, and calls Search(). The keys must be pushed first, because waiting for a key with
 * none left throws KeyScriptExhausted. Several tests leave the script short on purpose, which
 * stops the search at a question with its screen intact for inspection.
 */
#include "search/matching.h"

#include <gtest/gtest.h>

#include "database/dates.h"
#include "database/readers.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "tests/support/database_builder.h"

namespace kinspan {
namespace {

TEST(MatchesCriteriaTest, EachCriterionAgainstARecord) {
  IndividualRecord record;
  record.surname = 5;
  record.given1 = 7;
  record.title = 9;
  record.sex = 'M';
  record.birthDate = {0x73, 0xA0, 0xB2, 0x00};  // 12 JAN 1850
  record.deathPlace = {11, 12, 0, 0};
  // The case with 70000 - 65536 = 4464 must fail against this, and would match if the record's
  // number were cut to 16 bits.
  record.given2 = 70000;  // a name number beyond 16 bits, as a large form has

  struct Case {
    const char* what;
    void (*set)(SearchCriteria&);
    bool matches;
  } cases[] = {
      {"nothing typed", [](SearchCriteria&) {}, true},
      {"same surname node", [](SearchCriteria& c) { c.surname = 5; }, true},
      {"another surname node", [](SearchCriteria& c) { c.surname = 6; }, false},
      {"given name", [](SearchCriteria& c) { c.given1 = 7; }, true},
      {"a second given name it lacks", [](SearchCriteria& c) { c.given2 = 7; }, false},
      {"a name beyond 16 bits", [](SearchCriteria& c) { c.given2 = 70000; }, true},
      {"its low 16 bits alone", [](SearchCriteria& c) { c.given2 = 70000 - 65536; }, false},
      {"title", [](SearchCriteria& c) { c.title = 9; }, true},
      {"sex M", [](SearchCriteria& c) { c.sex = "M"; }, true},
      {"sex F", [](SearchCriteria& c) { c.sex = "F"; }, false},
      {"sex 1", [](SearchCriteria& c) { c.sex = "1"; }, false},
      {"same date", [](SearchCriteria& c) { c.birthDate = {0x73, 0xA0, 0xB2, 0x00}; }, true},
      {"about the same date", [](SearchCriteria& c) { c.birthDate = {0x73, 0xA0, 0xB1, 0x00}; }, false},
      {"fourth byte differs", [](SearchCriteria& c) { c.birthDate = {0x73, 0xA0, 0xB2, 0x01}; }, false},
      {"date of another event", [](SearchCriteria& c) { c.deathDate = {0x73, 0xA0, 0xB2, 0x00}; }, false},
      {"place level 2", [](SearchCriteria& c) { c.deathPlace[1] = 12; }, true},
      {"place at another level", [](SearchCriteria& c) { c.deathPlace[2] = 12; }, false},
      {"place of another event", [](SearchCriteria& c) { c.birthPlace[0] = 11; }, false},
      {"all that hold", [](SearchCriteria& c) {
         c.surname = 5;
         c.sex = "M";
         c.deathPlace = {11, 12, 0, 0};
       }, true},
  };
  for (const Case& c : cases) {
    SearchCriteria criteria;
    c.set(criteria);
    EXPECT_EQ(MatchesCriteria(criteria, record), c.matches) << c.what;
  }

  // Sex is compared as a plain character: "1" fails against 'M' in the table, yet matches a record
  // that holds '1'.
  IndividualRecord digit = record;
  digit.sex = '1';
  SearchCriteria sexOne;
  sexOne.sex = "1";
  EXPECT_TRUE(MatchesCriteria(sexOne, digit));
}

// Console and record outlive a Search() call, so a second search in one test starts on the first
// one's screen, while its RIN starts again from 0.
class SearchIndividualTest : public ::testing::Test {
 protected:
  static constexpr const char* kDir = "C:\\DB\\";

  SearchIndividualTest() { EXPECT_TRUE(files.MakeDirectory("C:\\DB").ok()); }

  void Write() { db.WriteTo(files, kDir); }

  // Runs the search on the database opened first, as the start menu does;
  // the keys left over show how far it got.
  std::int32_t Search() {
    std::int32_t rin = 0;
    Database database;
    database.directory = kDir;
    // SearchIndividual dereferences the form before it reopens the database, so the pointer needs
    // an object even when OpenDatabase fails.
    database.form = std::make_shared<const FamilyForm>();
    if (Result<Database> opened = OpenDatabase(files, kDir); opened.ok()) database = opened.value();
    SearchIndividual(console, files, database, rin, kNormalColours, kMessageColours, record);
    return rin;
  }

  std::string Row(int row) const { return console.screen().TrimmedRow(row); }

  DatabaseBuilder db;
  MemoryFileSystem files;
  MemoryConsole console;
  IndividualRecord record;
};

TEST_F(SearchIndividualTest, EmptyFormMatchesEveryoneFromRinOneDeletedIncluded) {
  db.Person("John", "Smith", 'M');
  db.Deleted();
  db.Person("Mary", "Jones", 'F');
  Write();
  console.PushKeys({kKeyF1, 'x', kKeyF1, 'n'});  // other keys are passed over
  EXPECT_THROW(Search(), KeyScriptExhausted);
  EXPECT_EQ(Row(3), "Surname: Smith             Given1: John              Sex: M");
  EXPECT_EQ(Row(23), "Continue with the search? (Y/N)");

  // The scan begins again at RIN 1: 'n' and 'y' pass John by, and the last 'y' accepts the deleted
  // record, which shows no names and sex D.
  console.PushKeys({kKeyF1, 'n', 'y', 'y'});
  EXPECT_EQ(Search(), 2);
  EXPECT_EQ(record.sex, 'D');
  EXPECT_EQ(Row(3), "Surname:                   Given1:                   Sex: D");
  EXPECT_EQ(Row(23), "RIN = 2  Is this the match? (Y/N)");
}

TEST_F(SearchIndividualTest, ShowsTheHintsAndTheQuestionInMessageColours) {
  db.Person("John", "Smith", 'M');
  Write();
  console.PushKey(kKeyF1);
  EXPECT_THROW(Search(), KeyScriptExhausted);
  EXPECT_EQ(Row(23), "RIN = 1  Is this the match? (Y/N)");
  EXPECT_EQ(console.screen().At(23, 1).foreground, 14);
  EXPECT_EQ(console.screen().At(23, 1).background, 4);
  EXPECT_EQ(console.screen().foreground(), 7);  // normal colours while waiting
  EXPECT_EQ(console.screen().background(), 1);
  EXPECT_EQ(Row(25), "");  // the first match redraws the form over the hints

  // F2 alone does not leave the form, which waits for one more key; the script runs out there with
  // the hints still shown.
  console.PushKey(kKeyF2);
  EXPECT_THROW(Search(), KeyScriptExhausted);
  EXPECT_EQ(Row(1), std::string(30, ' ') + "Individual Search");
  EXPECT_EQ(Row(25), "F1 - Search   F2 - Quit");
  EXPECT_EQ(console.screen().At(25, 1).foreground, 14);
  EXPECT_EQ(console.screen().At(25, 15).background, 4);
  EXPECT_EQ(console.screen().At(3, 10).background, 1);
}

// RINs 1, 2 and 4 match. Tom fails on the surname, and Ned on the date, whose About qualifier
// changes the stored bytes.
TEST_F(SearchIndividualTest, WalksTheMatchesInRinOrder) {
  db.Person("John", "Smith", 'M').Born(1850, 1, 12);
  db.Person("Ann", "Smith", 'F').Born(1850, 1, 12);
  db.Person("Tom", "Brown", 'M').Born(1850, 1, 12);
  db.Person("Bill", "Smith", 'M').Born(1850, 1, 12);
  db.Person("Ned", "Smith", 'M').Born({1850, 1, 12, DateQualifier::About});
  Write();
  console.PushText("smith");
  console.PushKey(kKeyDown);
  console.PushKey(kKeyDown);  // given2, then the birth date
  console.PushText("12 JAN 1850");
  // After F1, two pairs of 'n' and 'y' pass RINs 1 and 2, and the final 'y' takes RIN 4.
  console.PushKeys({kKeyF1, 'n', 'y', 'n', 'y', 'y'});
  EXPECT_EQ(Search(), 4);
  EXPECT_TRUE(console.scriptEmpty());
  EXPECT_EQ(Row(3).substr(0, 27), "Surname: Smith             ");
  EXPECT_EQ(Row(3).substr(27), "Given1: Bill              Sex: M");
  EXPECT_EQ(Row(6), "Birth date: 1850");
}

TEST_F(SearchIndividualTest, NameMatchesByNodeNotByText) {
  db.Person("John", "Smith", 'M');
  db.Person("Jack", "SMITH", 'M');  // the same letters, another node
  Write();
  const std::int16_t found = LookUpName(files, kDir, "smith");
  ASSERT_NE(found, 0);
  // The lookup returns one of the two nodes. Which one is not assumed: record 1 is read back to
  // see whether it holds that node.
  const std::int32_t expected = ReadIndividual(files, kDir, 1).surname == found ? 1 : 2;
  console.PushText("smith");
  console.PushKeys({kKeyF1, 'n', 'y'});
  EXPECT_EQ(Search(), 0);  // one match only, declined: the records ran out
  // A record that fails the criteria still counts as read, so this is RIN 2 whichever of the two
  // matched.
  EXPECT_EQ(record.surname, ReadIndividual(files, kDir, 2).surname);  // the last one read
  console.PushText("smith");
  console.PushKeys({kKeyF1, 'y'});
  EXPECT_EQ(Search(), expected);
}

TEST_F(SearchIndividualTest, DecliningToGoOnReturnsMinusOne) {
  db.Person("John", "Smith", 'M');
  db.Person("Ann", "Smith", 'F');
  Write();
  console.PushKeys({kKeyF1, 'n', kKeyF3, 'n'});
  EXPECT_EQ(Search(), -1);
  EXPECT_TRUE(console.scriptEmpty());
  EXPECT_EQ(Row(23), "Continue with the search? (Y/N)");
}

TEST_F(SearchIndividualTest, RunningOutOfRecordsLeavesTheRinAsItWas) {
  db.Person("John", "Smith", 'M');
  Write();
  console.PushKeys({kKeyF1, 'n', 'y'});
  EXPECT_EQ(Search(), 0);
  EXPECT_EQ(Row(23), "Continue with the search? (Y/N) Y");
}

TEST_F(SearchIndividualTest, LeavingTheFormReturnsMinusOne) {
  db.Person("John", "Smith", 'M');
  Write();
  console.PushKeys({kKeyF2, 'y'});
  EXPECT_EQ(Search(), -1);
}

TEST_F(SearchIndividualTest, HeaderCountOfZeroReturnsAtOnce) {
  db.Person("John", "Smith", 'M');
  PafDatabase database;
  ASSERT_TRUE(db.Build(&database).ok());
  // The record is still in the file, but the scan runs from 1 to the header's count, so 0 means no
  // pass at all and "Searching ..." is not overwritten.
  database.individualCount = 0;
  WriteDatabase(files, kDir, database);
  console.PushKey(kKeyF1);
  EXPECT_EQ(Search(), 0);
  EXPECT_EQ(Row(23), "Searching ...");
}

TEST_F(SearchIndividualTest, SearchingIsShownBeforeTheScan) {
  db.Person("John", "Smith", 'M');
  Write();
  console.PushKey(kKeyF1);
  EXPECT_THROW(Search(), KeyScriptExhausted);
  // The question overwrites row 23, so by now the earlier text can be seen only in the screen kept
  // at the flush.
  ASSERT_EQ(console.flushedScreens().size(), 1u);
  EXPECT_EQ(console.flushedScreens()[0].TrimmedRow(23), "Searching ...");
  EXPECT_EQ(Row(23), "RIN = 1  Is this the match? (Y/N)");
}

TEST_F(SearchIndividualTest, HeaderCountBeyondTheFileStopsAtItsEnd) {
  db.Person("John", "Smith", 'M');
  db.Person("Ann", "Smith", 'F');
  PafDatabase database;
  ASSERT_TRUE(db.Build(&database).ok());
  database.individualCount = 30000;
  WriteDatabase(files, kDir, database);
  // Two pairs of 'n' and 'y' use up the two real records; a third offer would find no key and
  // throw.
  console.PushKeys({kKeyF1, 'n', 'y', 'n', 'y'});
  EXPECT_EQ(Search(), 0);  // no empty record 3 offered
  EXPECT_EQ(record.given1, ReadIndividual(files, kDir, 2).given1);
}

TEST_F(SearchIndividualTest, AccentedNameTypedAsItsCodePageByte) {
  db.Person("Rene", "Dupont", 'M');
  db.Person("Ren\x82", "Dupont", 'M');  // CP437 130: e acute, as the terminal delivers it
  Write();
  // The tab moves on to Given1, leaving the surname empty. Rene at RIN 1 has a plain e, which is
  // another name, so the first offer is RIN 2.
  console.PushText("\tren\x82");
  console.PushKeys({kKeyF1, 'y'});
  EXPECT_EQ(Search(), 2);
  // The Given1 label starts at column 28 of row 3; its eight characters, blank included, put the
  // name at column 36.
  EXPECT_EQ(console.screen().Text(3, 36, 4), "Ren\x82");
}

}  // namespace
}  // namespace kinspan
