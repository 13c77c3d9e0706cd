/*
 * Checks how a relation is read back out of the table that one walk fills. The fixture writes a
 * small family into an in-memory file system and reads the record counts back into the settings.
 * The tests walk from a starting individual, then ask RelationOf about other people or look at the
 * outcome of the walk itself. The record numbers they use follow from the order in which the
 * fixture adds people.
 */
#include "report/relation.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/record_count.h"
#include "host/memory_file_system.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

using Rins = std::vector<std::int32_t>;

const std::string kDir = "C:\\PAF\\";

// Adam and Beth's children Carl and Dina; Carl's son Finn; Dina's
// daughter Hana and her son Ivan. Lars alone is the father of Mia and
// Nils. Jack is nobody's relative.
struct RelationFixture {
  // Adding someone in the middle shifts the numbers after it, and with them the cases, the refused
  // numbers 11 and 15, and the upper bound 14 in the expected message.
  RelationFixture() {
    DatabaseBuilder db;
    auto adam = db.Person("Adam", "Ash", 'M');  // 1
    auto beth = db.Person("Beth", "Bay", 'F');  // 2
    auto carl = db.Person("Carl", "Ash", 'M');  // 3
    auto dina = db.Person("Dina", "Ash", 'F');  // 4
    auto edna = db.Person("Edna", "Elm", 'F');  // 5
    auto finn = db.Person("Finn", "Ash", 'M');  // 6
    auto gary = db.Person("Gary", "Gale", 'M');  // 7
    auto hana = db.Person("Hana", "Gale", 'F');  // 8
    auto ivan = db.Person("Ivan", "Gale", 'M');  // 9
    db.Person("Jack", "Jay", 'M');               // 10
    db.Deleted();                                // 11
    auto lars = db.Person("Lars", "Lind", 'M');  // 12
    auto mia = db.Person("Mia", "Lind", 'F');    // 13
    auto nils = db.Person("Nils", "Lind", 'M');  // 14
    db.Marriage(adam, beth, {carl, dina});
    db.Marriage(carl, edna, {finn});
    db.Marriage(gary, dina, {hana});
    // The 0 leaves the father unrecorded, so the line down to Ivan runs through Hana alone.
    db.Marriage(0, hana, {ivan});
    db.Marriage(lars, 0, {mia, nils});
    db.WriteTo(files, kDir);
    settings.databaseDir = kDir;
    settings.individualCount = ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(0);
    settings.marriageCount = ReadRecordCount(files, kDir, "MARR2.DAT").value_or(0);
  }

  void Walk(std::int32_t a, RelativesTable* table) {
    EXPECT_EQ(WalkRelatives(*FormOf(files, kDir), settings, a, table).outcome,
              ReportOutcome::Written);
  }

  MemoryFileSystem files;
  OutputSettings settings;
};

// For 6 to 9 the links lead back from 9 to 8 to 4, a sibling reached from 3, the father of 6. The
// path climbs 6, 3, takes in the father 1 of the couple, then descends 4, 8, 9. For 13 to 14 the
// unrecorded mother is skipped, which leaves 12 alone.
TEST(RelationTest, SectionCodeCommonAncestorsAndPath) {
  RelationFixture fixture;
  struct Case {
    std::int32_t a;
    std::int32_t b;
    const char* title;
    const char* code;
    Rins common;
    Rins path;
  } cases[] = {
      {6, 3, "Parents", " - f", {3}, {6, 3}},
      {6, 2, "GrandParents", " - gm", {2}, {6, 3, 2}},  // the elder in the direct line
      {1, 9, "Great GrandChildren", " - ggc", {1}, {1, 4, 8, 9}},
      {6, 4, "Aunts and Uncles", " - a", {1, 2}, {6, 3, 1, 4}},  // a couple
      {6, 8, "First Cousins", " - 1c", {1, 2}, {6, 3, 1, 4, 8}},
      {6, 9, "First Cousins Once Removed", " - 1c1r", {1, 2}, {6, 3, 1, 4, 8, 9}},
      {9, 6, "First Cousins Once Removed", " - 1c1r", {1, 2}, {9, 8, 4, 1, 3, 6}},
      {3, 8, "Nieces and Nephews", " - n", {1, 2}, {3, 1, 4, 8}},
      {13, 14, "Siblings", " - b", {12}, {13, 12, 14}},  // one parent recorded
  };
  for (const Case& c : cases) {
    // A new table for each case, because a walk adds to the table and clears nothing.
    RelativesTable table;
    fixture.Walk(c.a, &table);
    std::optional<Relation> relation = RelationOf(table, c.a, c.b);
    // Must stop the test on failure, since the lines below dereference the relation.
    ASSERT_TRUE(relation.has_value()) << c.a << " to " << c.b;
    EXPECT_EQ(relation->title, c.title) << c.a << " to " << c.b;
    EXPECT_EQ(relation->code, c.code) << c.a << " to " << c.b;
    EXPECT_EQ(relation->commonAncestors, c.common) << c.a << " to " << c.b;
    EXPECT_EQ(relation->path, c.path) << c.a << " to " << c.b;
  }
}

TEST(RelationTest, NoRelationForStrangersSpousesAndTheStartingIndividual) {
  RelationFixture fixture;
  RelativesTable table;
  fixture.Walk(6, &table);
  // Gary (7) only married into the family, 11 is deleted, and 0 and 99 lie outside the table.
  for (std::int32_t b : {10, 7, 6, 11, 12, 0, 99}) {
    EXPECT_FALSE(RelationOf(table, 6, b).has_value()) << b;
  }
}

TEST(RelationTest, TheWalkRefusesAsTheReportDoes) {
  RelationFixture fixture;
  RelativesTable table;
  ReportResult deleted = WalkRelatives(*FormOf(fixture.files, kDir), fixture.settings, 11, &table);
  EXPECT_EQ(deleted.outcome, ReportOutcome::Deleted);
  EXPECT_EQ(deleted.message, "Individual record is deleted.");
  // One past the last record; the deleted one still counts towards the 14.
  ReportResult outside = WalkRelatives(*FormOf(fixture.files, kDir), fixture.settings, 15, &table);
  EXPECT_EQ(outside.outcome, ReportOutcome::NoSuchIndividual);
  EXPECT_EQ(outside.message, "RINs must be between 1 and 14");
  EXPECT_EQ(table.size(), 0u);
  // Nothing is left in the database directory but the database.
  RelativesTable finns;
  fixture.Walk(6, &finns);
  // These are 3 and 5, 1 and 2, 4, 8 and 9.
  EXPECT_EQ(finns.size(), 7u);  // parents, grandparents, aunt, cousin and her son
  for (const char* name : {"KS.IDX", "PARENTS.DAT", "CHILDREN.DAT", "AUNTS.DAT", "COUSINS.DAT"}) {
    EXPECT_FALSE(fixture.files.Exists(kDir + name)) << name;
  }
}

}  // namespace
}  // namespace kinspan
