/*
 * Runs two tables of texts through ParseGedcomDate: the first pairs a text with the date it must
 * give, the second lists texts that must give nothing. Rows fail without ending the loop, and the
 * failing text is printed.
 */
#include "import/gedcom_dates.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

constexpr auto B = DateQualifier::Before;
constexpr auto A = DateQualifier::About;
constexpr auto P = DateQualifier::Plain;
constexpr auto F = DateQualifier::After;

TEST(GedcomDatesTest, ReadableDates) {
  // The date is written year, month, day, the reverse of the text: "12 JAN 1850" is {1850, 1, 12},
  // and a part the text lacks is 0.
  struct Case {
    const char* text;
    DateParts date;
  } cases[] = {
      {"12 JAN 1850", {1850, 1, 12, P}},
      {"12 jan 1850", {1850, 1, 12, P}},
      {"3 December 1850", {1850, 12, 3, P}},
      {"JAN 1850", {1850, 1, 0, P}},
      {"1850", {1850, 0, 0, P}},
      {"  1850 ", {1850, 0, 0, P}},
      {"ABT 1850", {1850, 0, 0, A}},
      {"Abt. 1850", {1850, 0, 0, A}},
      {"EST 1850", {1850, 0, 0, A}},
      {"CAL 12 JAN 1850", {1850, 1, 12, A}},
      {"BEF 3 MAR 1900", {1900, 3, 3, B}},
      {"AFT 1900", {1900, 0, 0, F}},
      {"BET 1850 AND 1860", {1850, 0, 0, F}},
      {"Bet JAN 1850 and 1860", {1850, 1, 0, F}},
      {"FROM 2 MAY 1850 TO 1860", {1850, 5, 2, F}},
      {"FROM 1850", {1850, 0, 0, F}},
      {"TO 1860", {1860, 0, 0, B}},
      {"11 FEB 1750/51", {1750, 2, 11, P}},
      {"28 Jan 1456-1457", {1456, 1, 28, P}},
      {"@#DJULIAN@ 11 FEB 1750", {1750, 2, 11, P}},
      {"INT 1850 (as the stone says)", {1850, 0, 0, P}},
      {"1850-01-12", {1850, 1, 12, P}},
      {"29 FEB 1852", {1852, 2, 29, P}},
      {"4095", {4095, 0, 0, P}},
  };
  for (const auto& c : cases) {
    // An empty optional is unequal to any DateParts, so a text that is refused fails here just as
    // a wrong date does.
    EXPECT_EQ(ParseGedcomDate(c.text), c.date) << c.text;
  }
}

TEST(GedcomDatesTest, UnreadableDates) {
  // Several rows sit just past a limit: 4096 follows the last year 4095, and April has no day 31.
  for (const char* text :
       {"", "SUBMITTED", "<unknown>", "(in the spring)", "12 1850", "SPRING 1850", "32 JAN 1850",
        "31 APR 1850", "4096", "0", "44 B.C.", "@#DHEBREW@ 5 TSH 5600", "ABT", "12 JAN 1850 IF",
        "1850/5x", "BET AND"}) {
    EXPECT_EQ(ParseGedcomDate(text), std::nullopt) << text;
  }
}

}  // namespace
}  // namespace kinspan
