/*
 * Checks the pedigree and box readers against a small family built in memory. Constructing a
 * Family writes its people and marriages as database files, and Source then describes them for a
 * chosen start, with the living hidden on request. The tests compare whole boxes, so a wrong RIN,
 * name or year fails alike.
 */
#include "report/chart_people.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "tests/support/database_builder.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

// Ann (1), her parents John (2) and Mary (3); John's father Tom (4) and a
// deleted record as his mother (5); Mary's parents not known; Ann living.
struct Family {
  // RINs follow the order of these calls, from Ann as 1 to the deleted record as 5, and the
  // expected boxes rely on it.
  Family() {
    DatabaseBuilder db;
    auto ann = db.Person("Ann", "Smith", 'F').Born(1990);
    auto john = db.Person("John", "Smith", 'M').Born(1950);
    // \x84 is the small a-umlaut of code page 437 and \x8E its capital, which the first test
    // expects.
    auto mary = db.Person("Mary", "\x84gren", 'F').Christened(1952).Buried(2001);
    auto tom = db.Person("Tom", "Smith", 'M').Died(1970);
    auto gone = db.Deleted();
    db.Marriage(john, mary, {ann});
    db.Marriage(tom, gone, {john});
    db.WriteTo(files, kDir);
  }
  ChartSource Source(std::int32_t start, bool hideLiving = false) {
    living = ReadLivingTable(files, kDir, CalendarDate{1, 1, 2024});
    return ChartSource{files, kDir, 5, {hideLiving ? &living : nullptr}, start};
  }
  MemoryFileSystem files;
  // Source hands out a pointer to this table, so it is a member and the Family must outlive the
  // source.
  LivingTable living;
};

TEST(ChartPeopleTest, AncestorsInAhnentafelOrderWithTheirYears) {
  Family family;
  const PedigreeInput input = ReadPedigree(family.Source(1), 3);
  EXPECT_EQ(input.title, "Pedigree of RIN 1 Ann SMITH");
  EXPECT_EQ(input.generations, 3);
  // The parents of slot n are in 2n and 2n + 1, and slot 0 stays empty. John in 2 has Tom in 4 and
  // the deleted mother in 5; three generations take 8 slots.
  EXPECT_EQ(input.ahnentafel, (std::vector<ChartPerson>{
                                  {},
                                  {1, "Ann SMITH", "1990-"},
                                  {2, "John SMITH", "1950-"},
                                  {3, "Mary \x8EGREN", "1952-2001"},  // the accented capital
                                  {4, "Tom SMITH", "1970"},
                                  {},  // deleted
                                  {},
                                  {}}));
}

TEST(ChartPeopleTest, PrivacyHidesTheLivingButNotTheStart) {
  Family family;
  const PedigreeInput input = ReadPedigree(family.Source(1, true), 2);
  ASSERT_EQ(input.ahnentafel.size(), 4u);
  EXPECT_EQ(input.ahnentafel[1], (ChartPerson{1, "Ann SMITH", "1990-"}));
  // Ann has no death year either, but as the start she keeps her name and years.
  EXPECT_EQ(input.ahnentafel[2], (ChartPerson{2, "Living SMITH", ""}));
}

TEST(ChartPeopleTest, NobodyForRinsTheDatabaseDoesNotHold) {
  Family family;
  for (std::int32_t rin : {0, -1, 5, 6, 40000}) {
    EXPECT_EQ(ReadChartPerson(family.Source(1), rin), ChartPerson{}) << rin;
  }
  // Generations are kept to what a pedigree can hold.
  EXPECT_EQ(ReadPedigree(family.Source(1), 0).ahnentafel.size(), 2u);
  EXPECT_EQ(ReadPedigree(family.Source(1), 99).generations, kMostPedigreeGenerations);
}

}  // namespace
}  // namespace kinspan
