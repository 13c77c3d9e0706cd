/*
 * Tests the way from people and lists of links to PAF records: the chains LinkFamilies makes, then
 * the node numbers, padding and refusals of ToPafDatabase. Two of the tests build on the same
 * small family, whose spouses are set but whose links are not, and add what they need to it.
 * People and marriages are looked up by their number minus 1.
 */
#include "import/imported_database.h"

#include <gtest/gtest.h>

#include <string>

namespace kinspan {
namespace {

ImportedPerson Named(const std::string& given, const std::string& surname, char sex) {
  ImportedPerson person;
  person.given[0] = given;
  person.surname = surname;
  person.sex = sex;
  return person;
}

// 1 Sam (husband of 1, wife of 2: the side differs), 2 Ann, 3 Cid, and
// children 4, 5 of marriage 1 and 6 of marriage 2.
ImportedDatabase Family() {
  // Sam's sex is blank, so his side in a marriage can be told only from the husband and wife
  // fields.
  ImportedDatabase db;
  db.people = {Named("Sam", "Lee", ' '), Named("Ann", "Bay", 'F'), Named("Cid", "Day", 'M'),
               Named("Dot", "Lee", 'F'), Named("Eve", "Lee", 'F'), Named("Fay", "Day", 'F')};
  db.marriages.resize(2);
  db.marriages[0].husband = 1;
  db.marriages[0].wife = 2;
  db.marriages[1].husband = 3;
  db.marriages[1].wife = 1;
  return db;
}

TEST(LinkFamiliesTest, ListsBecomeChainsInTheirOrder) {
  ImportedDatabase db = Family();
  // Both {5, 4} and Sam's {2, 1} run downwards, so a chain built in number order instead of list
  // order would fail here. The second argument has one list per person, empty for the three
  // children.
  LinkFamilies({{{5, 4}, {6}}, {{2, 1}, {1}, {2}, {}, {}, {}}}, &db);
  EXPECT_EQ(db.marriages[0].firstChild, 5);
  EXPECT_EQ(db.people[4].nextSibling, 4);
  EXPECT_EQ(db.people[3].nextSibling, 0);
  EXPECT_EQ(db.marriages[1].firstChild, 6);
  EXPECT_EQ(db.people[5].nextSibling, 0);
  for (int child : {4, 5}) EXPECT_EQ(db.people[child - 1].parentsMarriage, 1);
  EXPECT_EQ(db.people[5].parentsMarriage, 2);
  EXPECT_EQ(db.people[0].parentsMarriage, 0);
  // Sam: marriage 2 first, then 1, followed through his side in 2 (wife).
  EXPECT_EQ(db.people[0].firstMarriage, 2);
  EXPECT_EQ(db.marriages[1].wifeNextMarriage, 1);
  // Cid is the husband in marriage 2 and has no later marriage; a link written to the wrong side
  // would show up here.
  EXPECT_EQ(db.marriages[1].husbandNextMarriage, 0);
  EXPECT_EQ(db.marriages[0].husbandNextMarriage, 0);
  EXPECT_EQ(db.people[1].firstMarriage, 1);
  EXPECT_EQ(db.people[2].firstMarriage, 2);
  EXPECT_EQ(db.people[3].firstMarriage, 0);
}

TEST(ToPafDatabaseTest, TextsBecomeNodeNumbersAndLinksStay) {
  ImportedDatabase db = Family();
  db.people[0].title = "Jr";
  db.people[0].birth = {StoredDate{0x73, 0xA0, 0xB1, 0x00}, {"Leeds", "", "", "England"}};
  // Links are set by hand because LinkFamilies is not called; this test is about copying them
  // unchanged.
  db.people[3].nextSibling = 5;
  db.marriages[1].wifeNextMarriage = 1;
  // Holds the 12 distinct texts the people use. "Leeds" stands before "Lee", which does no harm
  // because BuildNameTree sorts for itself.
  db.texts = {"Ann", "Bay", "Cid", "Day", "Dot", "England", "Eve", "Fay", "Jr", "Leeds", "Lee",
              "Sam"};
  PafDatabase records;
  ASSERT_TRUE(ToPafDatabase(db, &records).ok());
  ASSERT_EQ(records.individuals.size(), 6u);
  ASSERT_EQ(records.marriages.size(), 2u);
  EXPECT_EQ(records.names.nodes.size(), 12u);
  const IndividualRecord& sam = records.individuals[0];
  EXPECT_EQ(sam.surname, records.names.NumberOf("Lee"));
  EXPECT_EQ(sam.given1, records.names.NumberOf("Sam"));
  EXPECT_EQ(sam.given2, 0);
  EXPECT_EQ(sam.title, records.names.NumberOf("Jr"));
  EXPECT_EQ(sam.birthDate, (StoredDate{0x73, 0xA0, 0xB1, 0x00}));
  EXPECT_EQ(sam.birthPlace,
            (PlaceNames{records.names.NumberOf("Leeds"), 0, 0, records.names.NumberOf("England")}));
  EXPECT_EQ(records.individuals[3].nextSibling, 5);
  EXPECT_EQ(records.marriages[1].husband, 3);
  EXPECT_EQ(records.marriages[1].wifeNextMarriage, 1);
}

TEST(ToPafDatabaseTest, IdentifiersAndDeletedRecords) {
  ImportedDatabase db;
  db.people.resize(3);
  db.people[1].identifier = "AB12";
  // The name, sex and link given to this person must leave no trace once it is marked deleted.
  db.people[2] = Named("Gone", "Lee", 'M');
  db.people[2].deleted = true;
  db.people[2].firstMarriage = 4;
  db.texts = {"Gone", "Lee"};
  PafDatabase records;
  ASSERT_TRUE(ToPafDatabase(db, &records).ok());
  EXPECT_EQ(records.individuals[0].identifier, std::string(10, '\0'));  // as an import leaves it
  // Four characters and six blanks make up the ten bytes of the field.
  EXPECT_EQ(records.individuals[1].identifier, "AB12      ");
  // Comparing with a default record whose sex is 'D' covers the remaining fields at once.
  IndividualRecord deleted;
  deleted.sex = 'D';
  EXPECT_EQ(records.individuals[2], deleted);
}

TEST(ToPafDatabaseTest, ATextTheTreeCannotHoldLeavesNoRecords) {
  // The first text is one byte over the limit of 17; the second is built with its length so that
  // the zero byte stays inside it.
  for (const std::string& text : {std::string(18, 'x'), std::string("a\0b", 3)}) {
    ImportedDatabase db = Family();
    db.texts = {text};
    PafDatabase records;
    // The leftover record shows that a failing call clears the output and does not merely leave it
    // alone.
    records.individuals.resize(1);
    EXPECT_FALSE(ToPafDatabase(db, &records).ok());
    EXPECT_TRUE(records.individuals.empty());
    EXPECT_TRUE(records.names.nodes.empty());
  }
}

}  // namespace
}  // namespace kinspan
