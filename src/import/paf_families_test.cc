/*
 * Builds small databases with BuildPafDatabase and checks the links, name numbers and packed dates
 * that come out, then the statements it must refuse. Family() gives a valid statement of eight
 * people and three marriages that several tests share, and the refusal test damages a fresh copy
 * of it for each case. Expected values name people and marriages by number, counted from 1, while
 * the vectors are indexed from 0, so individuals[4] is person 5.
 */
#include "import/paf_families.h"

#include <gtest/gtest.h>

#include <string>

namespace kinspan {
namespace {

PafPerson Named(const std::string& given, const std::string& surname, char sex) {
  PafPerson person;
  person.given1 = given;
  person.surname = surname;
  person.sex = sex;
  return person;
}

// 1 John (married 1 to Mary, 3 to Jane), 2 Mary (married 1, then 2 to
// Peter), 3 Peter, 4 Jane, children 5 Ann, 6 Bob, 7 Cid of marriage 1 in
// that order, 8 Dot of marriage 3.
PafFamilies Family() {
  PafFamilies f;
  f.people = {Named("John", "Smith", 'M'), Named("Mary", "Jones", 'F'),
              Named("Peter", "Brown", 'M'), Named("Jane", "Grey", 'F'),
              Named("Ann", "Smith", 'F'),   Named("Bob", "Smith", 'M'),
              Named("Cid", "Smith", 'M'),   Named("Dot", "Smith", 'F')};
  // Each entry is husband, wife, children. Marriage 2 has no children and marriage 3 reuses
  // husband 1, so both empty and continued chains occur.
  f.marriages = {{1, 2, {5, 6, 7}}, {3, 2, {}}, {1, 4, {8}}};
  return f;
}

// The marriage points to its first child and each child to the next, so marriage 1 reads 5, 6, 7
// and then 0. The four parents have no parents' marriage, which is 0 as well.
TEST(PafFamiliesTest, ChildrenAreChainedInOrderAndKnowTheirParents) {
  PafDatabase db;
  ASSERT_TRUE(BuildPafDatabase(Family(), &db).ok());
  EXPECT_EQ(db.marriages[0].firstChild, 5);
  EXPECT_EQ(db.individuals[4].nextSibling, 6);
  EXPECT_EQ(db.individuals[5].nextSibling, 7);
  EXPECT_EQ(db.individuals[6].nextSibling, 0);
  EXPECT_EQ(db.marriages[1].firstChild, 0);
  EXPECT_EQ(db.marriages[2].firstChild, 8);
  EXPECT_EQ(db.individuals[7].nextSibling, 0);
  for (int child : {5, 6, 7}) EXPECT_EQ(db.individuals[child - 1].parentsMarriage, 1);
  EXPECT_EQ(db.individuals[7].parentsMarriage, 3);
  for (int parent : {1, 2, 3, 4}) EXPECT_EQ(db.individuals[parent - 1].parentsMarriage, 0);
}

// A marriage holds one onward link for the husband and one for the wife, since each may go on to a
// different marriage. From marriage 1, John's link leads to 3 and Mary's to 2.
TEST(PafFamiliesTest, EachSpouseHasAChainOfMarriages) {
  PafDatabase db;
  ASSERT_TRUE(BuildPafDatabase(Family(), &db).ok());
  EXPECT_EQ(db.individuals[0].firstMarriage, 1);  // John: 1 then 3
  EXPECT_EQ(db.marriages[0].husbandNextMarriage, 3);
  EXPECT_EQ(db.marriages[2].husbandNextMarriage, 0);
  EXPECT_EQ(db.individuals[1].firstMarriage, 1);  // Mary: 1 then 2
  EXPECT_EQ(db.marriages[0].wifeNextMarriage, 2);
  EXPECT_EQ(db.marriages[1].wifeNextMarriage, 0);
  EXPECT_EQ(db.individuals[2].firstMarriage, 2);
  EXPECT_EQ(db.marriages[1].husbandNextMarriage, 0);
  EXPECT_EQ(db.individuals[3].firstMarriage, 3);
  EXPECT_EQ(db.marriages[2].wifeNextMarriage, 0);
  EXPECT_EQ(db.individuals[4].firstMarriage, 0);
}

TEST(PafFamiliesTest, ChainFollowsThePersonsSideInEachMarriage) {
  // Person 1 is husband of marriage 1 and wife of marriage 2, as a
  // damaged or unusual database may have it.
  PafFamilies f;
  f.people = {Named("Sam", "Lee", ' '), Named("A", "B", 'F'), Named("C", "D", 'M')};
  // Person 1 is in all three marriages, so the chain 1, 2, 3 leaves marriage 1 by the husband's
  // link and marriage 2 by the wife's. Marriage 3 has no wife.
  f.marriages = {{1, 2, {}}, {3, 1, {}}, {1, 0, {}}};
  PafDatabase db;
  ASSERT_TRUE(BuildPafDatabase(f, &db).ok());
  EXPECT_EQ(db.individuals[0].firstMarriage, 1);
  EXPECT_EQ(db.marriages[0].husbandNextMarriage, 2);
  EXPECT_EQ(db.marriages[1].wifeNextMarriage, 3);
  // Person 3 is the husband here and has no other marriage, so this side ends although the wife's
  // side goes on.
  EXPECT_EQ(db.marriages[1].husbandNextMarriage, 0);
  EXPECT_EQ(db.marriages[2].husbandNextMarriage, 0);
}

TEST(PafFamiliesTest, NamesDatesAndPlacesBecomeNumbersAndPackedDates) {
  PafFamilies f;
  PafPerson p = Named("John", "Smith", 'M');
  p.title = "Jr";
  p.birth = DateParts{1850, 1, 12, DateQualifier::About};
  p.burialPlace = {"Leeds", "", "", "England"};
  p.identifier = "AB12";
  f.people = {p};
  PafDatabase db;
  ASSERT_TRUE(BuildPafDatabase(f, &db).ok());
  const IndividualRecord& r = db.individuals[0];
  EXPECT_EQ(r.surname, db.names.NumberOf("Smith"));
  EXPECT_EQ(r.title, db.names.NumberOf("Jr"));
  // An empty text gets number 0 and no node in the tree.
  EXPECT_EQ(r.given2, 0);
  // 1850 is 0x73A and fills the first twelve bits; the next five hold month 1 and the five after
  // them day 12.
  EXPECT_EQ(r.birthDate, (StoredDate{0x73, 0xA0, 0xB1, 0x00}));
  EXPECT_EQ(r.deathDate, (StoredDate{0, 0, 0, 0}));
  EXPECT_EQ(r.burialPlace, (PlaceNames{db.names.NumberOf("Leeds"), 0, 0,
                                       db.names.NumberOf("England")}));
  // Shorter identifiers are filled with blanks to ten characters.
  EXPECT_EQ(r.identifier, "AB12      ");
  // The distinct texts are Smith, John, Jr, Leeds and England.
  EXPECT_EQ(db.names.nodes.size(), 5u);
}

// Each case breaks one thing in an otherwise valid family, so a refusal can only come from that
// change. Several sit just past a limit: husband 9 of eight people, a place of 18 characters, an
// identifier of 11, and 32768 records.
TEST(PafFamiliesTest, RefusesFamiliesTheFilesCannotHold) {
  struct Case {
    const char* what;
    void (*damage)(PafFamilies&);
  } cases[] = {
      {"husband out of range", [](PafFamilies& f) { f.marriages[0].husband = 9; }},
      {"negative wife", [](PafFamilies& f) { f.marriages[0].wife = -1; }},
      {"child out of range", [](PafFamilies& f) { f.marriages[1].children = {0}; }},
      {"child of two marriages", [](PafFamilies& f) { f.marriages[1].children = {6}; }},
      {"child listed twice", [](PafFamilies& f) { f.marriages[0].children = {5, 6, 5}; }},
      {"married to self", [](PafFamilies& f) { f.marriages[1].wife = 3; }},
      {"year too large", [](PafFamilies& f) { f.people[0].death = DateParts{5000, 0, 0}; }},
      {"day too large", [](PafFamilies& f) { f.people[0].birth = DateParts{1850, 1, 45}; }},
      {"month too large", [](PafFamilies& f) { f.people[0].burial = DateParts{1850, 14, 1}; }},
      {"long name", [](PafFamilies& f) { f.people[0].surname = "Featherstonehaughs"; }},
      {"long place", [](PafFamilies& f) { f.people[1].birthPlace[2] = std::string(18, 'x'); }},
      {"long identifier", [](PafFamilies& f) { f.people[1].identifier = "12345678901"; }},
      {"too many people", [](PafFamilies& f) { f.people.resize(32768); }},
      {"too many marriages", [](PafFamilies& f) { f.marriages.resize(32768); }},
  };
  for (const auto& c : cases) {
    PafFamilies f = Family();
    c.damage(f);
    PafDatabase db;
    // Gives the database a record beforehand, so that finding it empty afterwards proves the
    // failed call cleared it.
    db.individuals.resize(1);
    Status status = BuildPafDatabase(f, &db);
    EXPECT_FALSE(status.ok()) << c.what;
    EXPECT_TRUE(db.individuals.empty()) << c.what;
  }
  // The largest counts allowed. The added marriages have 0 for both spouses, which must not be
  // taken for someone married to themself.
  PafFamilies most = Family();
  most.people.resize(32767);
  most.marriages.resize(32767);
  PafDatabase db;
  EXPECT_TRUE(BuildPafDatabase(most, &db).ok());
}

}  // namespace
}  // namespace kinspan
