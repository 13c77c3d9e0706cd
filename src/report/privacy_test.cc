/*
 * Checks the living rule at its limits, first through the person's own record and then through
 * each relative's year, and last the names shown for a living person. The tables of cases carry a
 * description that is printed when a check fails, since the checks share one line in a loop.
 */
#include "report/privacy.h"

#include <gtest/gtest.h>

#include "database/dates.h"

namespace kinspan {
namespace {

// IsLiving uses only the year, so the 110-year limit falls between births in 1917, who may be
// living, and births in 1916, who are not.
constexpr CalendarDate kReportDate{3, 7, 2026};

// A date with just a year, its month and day left at 0 as unknown.
StoredDate Year(int year) { return PackDate(DateParts{year, 0, 0, DateQualifier::Plain}); }

// The person's own record alone; the starting individual, whom the user
// chose, is the caller's exception and is shown as stored whatever the
// rule says.
TEST(PrivacyTest, OwnRecordLivingUnlessDeadOrBornLongAgo) {
  // Empty braces mean that no date or place is held. The last member is the answer expected from
  // OwnFacts and IsLiving together.
  struct Case {
    const char* what;
    StoredDate birth, christening, death, burial;
    PlaceNames deathPlace, burialPlace;
    bool living;
  } cases[] = {
      {"no dates at all", {}, {}, {}, {}, {}, {}, true},
      {"born 109 years before", Year(1917), {}, {}, {}, {}, {}, true},
      {"born 110 years before", Year(1916), {}, {}, {}, {}, {}, false},
      {"born long ago, a full date",
       PackDate({1850, 5, 12, DateQualifier::Plain}),
       {},
       {},
       {},
       {},
       {},
       false},
      {"born about 1900", PackDate({1900, 0, 0, DateQualifier::About}), {}, {}, {}, {}, {}, false},
      {"a christening year alone", {}, Year(1880), {}, {}, {}, {}, false},
      {"christened 100 years before", {}, Year(1926), {}, {}, {}, {}, true},
      {"a recent birth, an old christening", Year(1990), Year(1900), {}, {}, {}, {}, false},
      {"a death date", Year(1990), {}, Year(2020), {}, {}, {}, false},
      {"a burial date alone", {}, {}, {}, Year(2001), {}, {}, false},
      {"a death date with no year",
       {},
       {},
       PackDate({0, 13, 0, DateQualifier::Plain}),
       {},
       {},
       {},
       false},
      {"born in the report's year", Year(2026), {}, {}, {}, {}, {}, true},
      {"born after the report's year", Year(2030), {}, {}, {}, {}, {}, true},
      {"a death place alone", Year(1990), {}, {}, {}, {0, 0, 7, 0}, {}, false},
      {"a burial place alone", {}, {}, {}, {}, {}, {3, 0, 0, 0}, false},
      {"place numbers that name nothing", {}, {}, {}, {}, {-1, 0, -5, 0}, {-2, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    IndividualRecord record;
    record.birthDate = c.birth;
    record.christeningDate = c.christening;
    record.deathDate = c.death;
    record.burialDate = c.burial;
    record.deathPlace = c.deathPlace;
    record.burialPlace = c.burialPlace;
    EXPECT_EQ(IsLiving(OwnFacts(record), kReportDate), c.living) << c.what;
  }
}

// Each relative's year counts from its own distance: one year short of
// it the person may be living, at it they are not.
TEST(PrivacyTest, RelativesYearsCountFromTheirOwnDistance) {
  struct Case {
    const char* what;
    // A pointer to member lets one loop set a different field of LifeFacts for each case.
    int LifeFacts::*year;
    int yearsAgo;
  } cases[] = {
      {"own birth", &LifeFacts::born, 110},
      {"a marriage", &LifeFacts::married, 95},
      {"a child's birth", &LifeFacts::childBorn, 95},
      {"a grandchild's birth", &LifeFacts::grandchildBorn, 80},
      {"a great-grandchild's birth", &LifeFacts::greatGrandchildBorn, 65},
      {"a parent's birth", &LifeFacts::parentBorn, 150},
      {"a sibling's birth", &LifeFacts::siblingBorn, 120},
  };
  for (const Case& c : cases) {
    // Fresh facts for each case leave the other years at 0, so the one under test alone decides
    // the answer.
    LifeFacts facts;
    // For the own birth this is 2026 - 110 + 1 = 1917, which is 109 years ago and one short of the
    // limit.
    facts.*c.year = kReportDate.year - c.yearsAgo + 1;
    EXPECT_TRUE(IsLiving(facts, kReportDate)) << c.what << " " << c.yearsAgo - 1 << " years ago";
    facts.*c.year = kReportDate.year - c.yearsAgo;
    EXPECT_FALSE(IsLiving(facts, kReportDate)) << c.what << " " << c.yearsAgo << " years ago";
  }
}

TEST(PrivacyTest, RecentYearsOfEveryKindLeaveThePersonLiving) {
  // In field order the years lie 36, 16, 14, 6, 1, 66 and 38 years before 2026, each below its own
  // limit.
  const LifeFacts recent{false, 1990, 2010, 2012, 2020, 2025, 1960, 1988};
  EXPECT_TRUE(IsLiving(recent, kReportDate));
  LifeFacts died = recent;
  // The years stay as recent as before, so the death flag alone changes the answer.
  died.deathOrBurial = true;
  EXPECT_FALSE(IsLiving(died, kReportDate));
}

TEST(PrivacyTest, LivingNamesKeepOnlyTheSurname) {
  // The hex escape ends at the letter l, which is not a hex digit, so it stands for the single
  // byte 0x81.
  NameTexts names{"M\x81ller", "Anna", "Maria", "Luise", "Dr", true};
  NameTexts shown = LivingNames(names);
  EXPECT_EQ(shown.surname, "M\x81ller");
  EXPECT_EQ(shown.given1, "Living");
  EXPECT_EQ(shown.given2, "");
  EXPECT_EQ(shown.given3, "");
  EXPECT_FALSE(shown.hasTitle);
  // The index name puts the surname's letters in capitals but is expected to leave the byte 0x81
  // as it is.
  EXPECT_EQ(IndexName(shown), "M\x81LLER, Living");
}

}  // namespace
}  // namespace kinspan
