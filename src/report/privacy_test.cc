#include "report/privacy.h"

#include <gtest/gtest.h>

#include "database/dates.h"

namespace kinspan {
namespace {

StoredDate Year(int year) { return PackDate(DateParts{year, 0, 0, DateQualifier::Plain}); }

// The rule alone; the starting individual, whom the user chose, is the
// caller's exception and is shown as stored whatever the rule says.
TEST(PrivacyTest, LivingUnlessDeadOrBornLongAgo) {
  const CalendarDate reportDate{3, 7, 2026};
  struct Case {
    const char* what;
    StoredDate birth, christening, death, burial;
    bool living;
  } cases[] = {
      {"no dates at all", {}, {}, {}, {}, true},
      {"born 109 years before", Year(1917), {}, {}, {}, true},
      {"born 110 years before", Year(1916), {}, {}, {}, false},
      {"born long ago, a full date", PackDate({1850, 5, 12, DateQualifier::Plain}), {}, {}, {},
       false},
      {"born about 1900", PackDate({1900, 0, 0, DateQualifier::About}), {}, {}, {}, false},
      {"a christening year alone", {}, Year(1880), {}, {}, false},
      {"christened 100 years before", {}, Year(1926), {}, {}, true},
      {"a recent birth, an old christening", Year(1990), Year(1900), {}, {}, false},
      {"a death date", Year(1990), {}, Year(2020), {}, false},
      {"a burial date alone", {}, {}, {}, Year(2001), false},
      {"a death date with no year", {}, {}, PackDate({0, 13, 0, DateQualifier::Plain}), {},
       false},
      {"born in the report's year", Year(2026), {}, {}, {}, true},
  };
  for (const Case& c : cases) {
    IndividualRecord record;
    record.birthDate = c.birth;
    record.christeningDate = c.christening;
    record.deathDate = c.death;
    record.burialDate = c.burial;
    EXPECT_EQ(IsLiving(record, reportDate), c.living) << c.what;
  }
}

TEST(PrivacyTest, LivingNamesKeepOnlyTheSurname) {
  NameTexts names{"M\x81ller", "Anna", "Maria", "Luise", "Dr", true};
  NameTexts shown = LivingNames(names);
  EXPECT_EQ(shown.surname, "M\x81ller");
  EXPECT_EQ(shown.given1, "Living");
  EXPECT_EQ(shown.given2, "");
  EXPECT_EQ(shown.given3, "");
  EXPECT_FALSE(shown.hasTitle);
  EXPECT_EQ(IndexName(shown), "M\x81LLER, Living");
}

}  // namespace
}  // namespace kinspan
