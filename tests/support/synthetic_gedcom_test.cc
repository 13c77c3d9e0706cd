/*
 * Checks the GEDCOM writer by a round trip, and the size limit of the tree builder. One generated
 * tree is turned into a PAF database by two routes, directly and through GEDCOM text and the
 * importer, and the records are compared one by one.
 */
#include "tests/support/synthetic_gedcom.h"

#include <gtest/gtest.h>

#include <sstream>

#include "import/gedcom_import.h"
#include "tests/support/synthetic_tree.h"

namespace kinspan {
namespace {

// The GEDCOM of a tree, imported, is the same tree: the RINs, each
// person's parents and marriages. (The import puts children in order of
// birth, so sibling links may differ.)
TEST(SyntheticGedcomTest, ImportGivesTheTreeBack) {
  SyntheticTree tree = BuildSyntheticTree({600, 3});
  std::ostringstream gedcom;
  WriteSyntheticGedcom(tree.families, gedcom);
  GedcomImport imported = ImportGedcom(gedcom.str());
  ASSERT_TRUE(imported.status.ok()) << imported.status.message();
  EXPECT_TRUE(imported.rinsFromXrefs);
  EXPECT_EQ(imported.warnings.Total(), 0);

  PafDatabase expected;
  ASSERT_TRUE(BuildPafDatabase(tree.families, &expected).ok());
  PafDatabase actual;
  ASSERT_TRUE(ToPafDatabase(imported.records, &actual).ok());
  // The sizes must agree before the loops below, which index both databases by the same number.
  ASSERT_EQ(actual.individuals.size(), expected.individuals.size());
  ASSERT_EQ(actual.marriages.size(), expected.marriages.size());
  for (std::size_t i = 0; i < expected.individuals.size(); ++i) {
    const IndividualRecord& want = expected.individuals[i];
    const IndividualRecord& got = actual.individuals[i];
    // Adds the RIN to the message of any failure in this pass.
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(got.sex, want.sex);
    EXPECT_EQ(got.parentsMarriage, want.parentsMarriage);
    EXPECT_EQ(got.firstMarriage, want.firstMarriage);
    EXPECT_EQ(got.birthDate, want.birthDate);
  }
  for (std::size_t m = 0; m < expected.marriages.size(); ++m) {
    SCOPED_TRACE(m + 1);
    EXPECT_EQ(actual.marriages[m].husband, expected.marriages[m].husband);
    EXPECT_EQ(actual.marriages[m].wife, expected.marriages[m].wife);
  }
}

// Asking for 40,000 people is cut to 32,767 unless the third option is set. The exact counts also
// need a seed whose family does not die out early. The wide tree must then be refused as a PAF
// database.
TEST(SyntheticGedcomTest, TreesGrowPastSixteenBitsOnlyWhenAsked) {
  EXPECT_EQ(BuildSyntheticTree({40000, 1}).families.people.size(), 32767u);
  SyntheticTree wide = BuildSyntheticTree({40000, 1, true});
  EXPECT_EQ(wide.families.people.size(), 40000u);
  PafDatabase database;
  EXPECT_FALSE(BuildPafDatabase(wide.families, &database).ok());
}

}  // namespace
}  // namespace kinspan
