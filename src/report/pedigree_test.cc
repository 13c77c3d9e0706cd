/*
 * Checks the family links and the walks over them on small databases that are built in memory,
 * written out as files and read back through a form. The first test uses an ordinary family of
 * three generations, the second one with looping links and counts that are too high. Walk results
 * are sorted before comparing, because the stack in each walk decides their order.
 */
#include "report/pedigree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/record_count.h"
#include "host/memory_file_system.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

using Rins = std::vector<std::int32_t>;
const std::string kDir = "C:\\PAF\\";

Rins Sorted(Rins rins) {
  std::sort(rins.begin(), rins.end());
  return rins;
}

Rins Listed(std::span<const std::int32_t> rins) { return Rins(rins.begin(), rins.end()); }

TEST(PedigreeTest, ParentsChildrenMarriagesAncestorsAndDescendants) {
  DatabaseBuilder db;
  auto adam = db.Person("Adam", "Ash", 'M');  // 1
  auto beth = db.Person("Beth", "Bay", 'F');  // 2
  auto cora = db.Person("Cora", "Cole", 'F');  // 3
  auto dan = db.Person("Dan", "Ash", 'M');     // 4
  auto eve = db.Person("Eve", "Ash", 'F');     // 5
  auto finn = db.Person("Finn", "Ash", 'M');   // 6
  db.Deleted();                                // 7
  db.Marriage(adam, beth, {dan});     // 1
  db.Marriage(adam, cora, {eve});     // 2
  // Finn's mother is unrecorded, and the deleted record 7 is named as a child, so the checks below
  // expect mother 0 and a child list of Finn alone.
  db.Marriage(dan, 0, {finn, 7});     // 3
  MemoryFileSystem files;
  db.WriteTo(files, kDir);
  const Pedigree pedigree = Pedigree::Of(*FormOf(files, kDir), 7, 3);

  EXPECT_EQ(pedigree.highestRin(), 7);
  EXPECT_FALSE(pedigree.IsPerson(7));  // deleted
  EXPECT_EQ(pedigree.father(4), 1);
  EXPECT_EQ(pedigree.mother(4), 2);
  EXPECT_EQ(pedigree.mother(6), 0);
  EXPECT_EQ(pedigree.parentsMarriage(5), 2);
  EXPECT_EQ(Listed(pedigree.children(1)), (Rins{4, 5}));
  EXPECT_EQ(Listed(pedigree.childrenOf(3)), (Rins{6}));
  EXPECT_EQ(Listed(pedigree.marriages(1)), (Rins{1, 2}));
  EXPECT_EQ(Listed(pedigree.marriages(3)), (Rins{2}));
  EXPECT_EQ(pedigree.SpouseIn(2, 1), 3);
  EXPECT_EQ(pedigree.SpouseIn(3, 4), 0);
  EXPECT_EQ(Sorted(pedigree.Ancestors(6)), (Rins{1, 2, 4}));
  // Beth leads to Dan and through him to Finn, and Cora leads to Eve.
  EXPECT_EQ(Sorted(pedigree.Descendants(Rins{2, 3})), (Rins{4, 5, 6}));
  EXPECT_EQ(pedigree.Ancestors(99), Rins{});
  // Finn's line, and his aunt by Adam's other marriage; not her mother.
  EXPECT_EQ(pedigree.BloodRelatives(6), (Rins{1, 2, 4, 5}));
}

// Each of the two is recorded as the other's parent and as their own. The walks end because a RIN
// already seen is not put on the stack again.
TEST(PedigreeTest, LinksOutsideTheDatabaseAndLoopsCountAsNone) {
  DatabaseBuilder db;
  auto a = db.Person("A", "Loop", 'M');  // 1
  auto b = db.Person("B", "Loop", 'F');  // 2
  db.Marriage(a, b, {b});  // 2 is her own daughter
  db.Marriage(b, a, {a});
  MemoryFileSystem files;
  db.WriteTo(files, kDir);
  // The header counts more than the files hold.
  const Pedigree pedigree = Pedigree::Of(*FormOf(files, kDir), 40, 9);
  EXPECT_FALSE(pedigree.IsPerson(40));
  EXPECT_EQ(Sorted(pedigree.Ancestors(1)), (Rins{2}));
  EXPECT_EQ(Sorted(pedigree.Descendants(Rins{1})), (Rins{2}));
  EXPECT_EQ(Listed(pedigree.children(2)), (Rins{1}));  // not herself
}

}  // namespace
}  // namespace kinspan
