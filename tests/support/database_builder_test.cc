/*
 * Tests that families stated through DatabaseBuilder come back unchanged from the files it writes.
 * The two helpers do most of the work: ExpectReadsBack compares the records, texts and child links
 * read from the files with a fresh build and with the stated families, and ExpectEveryNameFound
 * searches for each name in the built tree. They run on a small family written by hand and on a
 * large random one. The last two tests cover damaged records and a family that is refused.
 */
#include "tests/support/database_builder.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "database/names.h"
#include "database/readers.h"
#include "database/record_count.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "tests/support/database_form.h"
#include "text/ascii.h"

namespace kinspan {
namespace {

// The final backslash is needed: file names are appended to it directly.
const std::string kDir = "C:\\DB\\";

// Reads the database back through the readers and checks that every
// record holds what the builder decided and every text what was stated.
void ExpectReadsBack(FileSystem& files, const DatabaseBuilder& builder) {
  PafDatabase built;
  ASSERT_TRUE(builder.Build(&built).ok());
  const PafFamilies& families = builder.families();
  // A count that cannot be read becomes -1, which no size equals, so it fails here too.
  EXPECT_EQ(ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(-1),
            static_cast<std::int32_t>(families.people.size()));
  EXPECT_EQ(ReadRecordCount(files, kDir, "MARR2.DAT").value_or(-1),
            static_cast<std::int32_t>(families.marriages.size()));
  for (std::size_t i = 0; i < families.people.size(); ++i) {
    auto rin = static_cast<std::int32_t>(i + 1);
    const PafPerson& person = families.people[i];
    IndividualRecord record = ReadIndividual(files, kDir, rin);
    // ASSERT_EQ leaves only this helper, not the calling test. It stops here because the texts
    // below are looked up through the numbers in this record.
    ASSERT_EQ(record, built.individuals[i]) << "RIN " << rin;
    EXPECT_EQ(ReadName(files, kDir, record.surname), person.surname);
    EXPECT_EQ(ReadName(files, kDir, record.given1), person.given1);
    EXPECT_EQ(ReadName(files, kDir, record.given3), person.given3);
    EXPECT_EQ(ReadName(files, kDir, record.title), person.title);
    EXPECT_EQ(record.sex, person.sex);
    // No date is four zero bytes.
    const DateParts none{0, 0, 0, DateQualifier::Before};
    EXPECT_EQ(UnpackDate(record.birthDate), person.birth.value_or(none));
    EXPECT_EQ(UnpackDate(record.deathDate), person.death.value_or(none));
    for (int level = 0; level < 4; ++level) {
      EXPECT_EQ(ReadName(files, kDir, record.birthPlace[level]), person.birthPlace[level]);
      EXPECT_EQ(ReadName(files, kDir, record.burialPlace[level]), person.burialPlace[level]);
    }
  }
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    auto number = static_cast<std::int32_t>(m + 1);
    MarriageRecord record = ReadMarriage(files, kDir, number);
    ASSERT_EQ(record, built.marriages[m]) << "marriage " << number;
    // The children as stated, walked through the links.
    std::vector<std::int32_t> children;
    // A link of 0 or less ends the chain. The limit of 100 ends the walk if wrong links form a
    // circle, and the comparison below then fails.
    for (std::int16_t child = record.firstChild; child > 0 && children.size() < 100;
         child = ReadIndividual(files, kDir, child).nextSibling) {
      children.push_back(child);
      EXPECT_EQ(ReadIndividual(files, kDir, child).parentsMarriage, number);
    }
    // Compares order as well as membership, since the links must follow the stated order.
    EXPECT_EQ(children, families.marriages[m].children) << "marriage " << number;
  }
}

// FindName finds every text of the tree, typed in any letter case, with
// no message.
void ExpectEveryNameFound(FileSystem& files, const PafDatabase& built) {
  MemoryConsole console;
  const auto form = FormOf(files, kDir);
  for (const auto& [text, number] : built.names.numbers) {
    std::string lower = text;
    for (char& c : lower) c = AsciiLower(c);
    for (const std::string& typed : {text, UpperCase(text), lower}) {
      // The number found need not be `number`: texts that differ only in case are separate nodes,
      // and a search for "smith" may meet "SMITH" first. So the check is for a number other than 0
      // whose text matches when both are in upper case.
      const std::int32_t found = FindName(*form, typed, console);
      ASSERT_NE(found, 0) << typed;
      EXPECT_EQ(UpperCase(ReadName(files, kDir, found)), UpperCase(text)) << typed;
    }
  }
  EXPECT_EQ(console.screen().TrimmedRow(23), "");
}

TEST(DatabaseBuilderTest, AFamilyInAFewLinesReadsBack) {
  DatabaseBuilder db;
  auto john = db.Person("John Henry", "Smith", 'M').Title("Jr").Born(1820, 3, 4).Died(1891);
  // The surnames differ in letter case on purpose, for the node checks at the end.
  auto mary = db.Person("Mary", "JONES", 'F')
                  .Born({1825, 0, 0, DateQualifier::About})
                  .BirthPlace({"Leeds", "Yorkshire", "England"});
  auto ann = db.Person("Ann", "SMITH", 'F').Christened(1850).ChristeningPlace({"Kirk"});
  auto bob = db.Person("Robert Lewis Balfour Stevenson", "smith", 'M').Buried(1900, 12, 31);
  // Only the last of the four levels is set, so the empty ones before it must keep their
  // positions.
  auto jane = db.Person("Jane", "Grey", 'F').Identifier("ID-77").BurialPlace({"", "", "", "Kent"});
  auto deleted = db.Deleted();
  EXPECT_EQ(db.Marriage(john, mary, {bob, ann}), 1);
  EXPECT_EQ(db.Marriage(john, jane), 2);
  // A marriage without a husband, whose child is a deleted record.
  EXPECT_EQ(db.Marriage(0, jane, {deleted}), 3);

  EXPECT_EQ(john.rin(), 1);
  EXPECT_EQ(deleted.rin(), 6);
  const PafPerson& robert = db.families().people[bob - 1];
  EXPECT_EQ(robert.given1, "Robert");
  EXPECT_EQ(robert.given2, "Lewis");
  EXPECT_EQ(robert.given3, "Balfour Stevenson");
  EXPECT_EQ(db.families().people[deleted - 1].sex, 'D');

  MemoryFileSystem files;
  db.WriteTo(files, kDir);
  ExpectReadsBack(files, db);
  PafDatabase built;
  ASSERT_TRUE(db.Build(&built).ok());
  ExpectEveryNameFound(files, built);
  // Smith, SMITH and smith are three nodes.
  EXPECT_NE(built.names.NumberOf("Smith"), built.names.NumberOf("SMITH"));
  EXPECT_NE(built.names.NumberOf("smith"), built.names.NumberOf("SMITH"));
}

TEST(DatabaseBuilderTest, ManyRandomFamiliesReadBack) {
  // The names mix letter case, shared beginnings, blanks, bytes above 127 and one text of 17
  // characters. "\232ber" uses an octal escape because a hexadecimal one would take in the "be"
  // after it as further digits.
  const std::vector<std::string> pool = {
      "Smith", "SMITH", "smith", "Smithson", "Smit", "Ann", "ANNE", "Anne", "O'Brien",
      "van der Berg", "\x82mile", "\232ber", "Zo\x89", "ABCDEFGHIJKLMNOPQ", "a", "Z",
      "Mary Ann", "Jr", "Leeds", "LEEDS", "York", "Yorkshire", "England", "1st"};
  // The fixed seed makes a failure repeatable: each run of the same build meets the same families.
  std::mt19937 random(1234);
  // Gives an empty text in about `percentEmpty` of 100 calls, else one from the pool. With 0 it
  // never gives an empty one.
  auto pick = [&](int percentEmpty) {
    return static_cast<int>(random() % 100) < percentEmpty ? std::string()
                                                           : pool[random() % pool.size()];
  };
  DatabaseBuilder db;
  const int people = 400;
  for (int i = 0; i < people; ++i) {
    auto person = db.Person(pick(10), pick(5), "MFD?"[random() % 4]);
    // Months run from 0 to 13 and days from 0 to 31, so dates outside the calendar must come back
    // unchanged too.
    if (random() % 2) person.Born(1500 + random() % 500, random() % 14, random() % 32);
    if (random() % 2) person.Died({static_cast<int>(random() % 4096), 0, 0,
                                   static_cast<DateQualifier>(random() % 4)});
    person.BirthPlace({pick(50), pick(50), pick(50), pick(50)});
    person.BurialPlace({pick(70), pick(70), pick(70), pick(70)});
    if (random() % 4 == 0) person.Title(pick(0));
  }
  // Indexed by RIN, so slot 0 stays unused. A record has one parentsMarriage and one nextSibling,
  // so a person may be a child in only one marriage.
  std::vector<bool> isChild(people + 1, false);
  for (int m = 0; m < 150; ++m) {
    std::vector<std::int32_t> children;
    // Up to five draws; a person already taken is dropped, so a marriage may get fewer children
    // than drawn.
    for (int c = random() % 6; c > 0; --c) {
      auto child = static_cast<std::int32_t>(1 + random() % people);
      if (!isChild[child]) children.push_back(child);
      isChild[child] = true;
    }
    // The range includes 0, a missing partner.
    db.Marriage(random() % (people + 1), random() % (people + 1), children);
    auto& marriage = db.families().marriages.back();
    // The same RIN drawn twice, say 7 and 7, becomes 7 and 0, so nobody is married to themselves.
    if (marriage.husband == marriage.wife) marriage.wife = 0;
  }
  MemoryFileSystem files;
  db.WriteTo(files, kDir);
  ExpectReadsBack(files, db);
  PafDatabase built;
  ASSERT_TRUE(db.Build(&built).ok());
  ExpectEveryNameFound(files, built);
}

TEST(DatabaseBuilderTest, RawRecordsCanBeDamagedBeforeWriting) {
  DatabaseBuilder db;
  auto john = db.Person("John", "Smith", 'M');
  auto ann = db.Person("Ann", "Smith", 'F');
  db.Marriage(john, 0, {ann});
  PafDatabase built;
  ASSERT_TRUE(db.Build(&built).ok());
  // WriteDatabase must write both changed links as they stand. The name is still readable
  // afterwards because ReadName goes by number, not through the tree.
  built.individuals[ann - 1].nextSibling = -2;
  built.names.nodes[0].left = 1;
  MemoryFileSystem files;
  WriteDatabase(files, kDir, built);
  EXPECT_EQ(ReadIndividual(files, kDir, ann).nextSibling, -2);
  EXPECT_EQ(ReadName(files, kDir, 1), NodeText(built.names.nodes[0]));
}

TEST(DatabaseBuilderTest, AFamilyTheFilesCannotHoldIsAFailure) {
  DatabaseBuilder db;
  // The surname has 18 characters, one more than the longest text in the random test.
  db.Person("John", "Featherstonehaughs", 'M');
  MemoryFileSystem files;
  EXPECT_FALSE(db.TryWriteTo(files, kDir).ok());
  EXPECT_FALSE(files.Exists(kDir + "NAME2.DAT"));
}

}  // namespace
}  // namespace kinspan
