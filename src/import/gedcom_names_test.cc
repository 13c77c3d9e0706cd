/*
 * Checks both parsers by tables of input and expected parts. Names run through ParseGedcomName
 * with the sub-tags given beside the value, and places through SplitPlace, with the weight on
 * missing, empty and surplus parts.
 */
#include "import/gedcom_names.h"

#include <gtest/gtest.h>

namespace kinspan {

// gtest finds this by argument-dependent lookup, so it has to stand in the namespace of NameParts,
// outside the unnamed one. Without it a failure would print raw bytes.
void PrintTo(const NameParts& p, std::ostream* os) {
  *os << "{" << p.surname << " | " << p.given[0] << " | " << p.given[1] << " | " << p.given[2]
      << " | " << p.title << "}";
}

namespace {

TEST(GedcomNamesTest, NamePartsGoToTheirFields) {
  // The fields stand in the order value, NPFX, NSFX, GIVN, SURN; trailing ones left out are empty.
  struct Case {
    GedcomNameFields fields;
    NameParts parts;
  } cases[] = {
      {{"John /Smith/"}, {"Smith", {"John", "", ""}, ""}},
      {{"John Paul /Smith/ Jr."}, {"Smith", {"John", "Paul", ""}, "Jr."}},
      {{"Anna  Maria Lisa Sofia /von  Berg/"}, {"von Berg", {"Anna", "Maria", "Lisa Sofia"}, ""}},
      {{"/Smith/"}, {"Smith", {"", "", ""}, ""}},
      {{"Mary //"}, {"", {"Mary", "", ""}, ""}},
      {{"Mary /Smith"}, {"Smith", {"Mary", "", ""}, ""}},
      {{"/Tanaka/ Hiroshi"}, {"Tanaka", {"Hiroshi", "", ""}, ""}},
      {{"Henry /Tudor/", "", "King Henry VII"}, {"Tudor", {"Henry", "", ""}, "King Henry VII"}},
      {{"Henry /Tudor/", "King", "of England"}, {"Tudor", {"Henry", "", ""}, "King of England"}},
      {{"Henry /Tudor/ VII", "King"}, {"Tudor", {"Henry", "", ""}, "VII"}},
      {{"John Smith"}, {"", {"John", "Smith", ""}, ""}},
      {{"John Smith", "", "", "", "Smith"}, {"Smith", {"John", "", ""}, ""}},
      {{"Smith John", "", "", "John", "Smith"}, {"Smith", {"John", "", ""}, ""}},
      {{"", "", "", "John", "Smith"}, {"Smith", {"John", "", ""}, ""}},
      {{"", "", "", "John"}, {"", {"John", "", ""}, ""}},
  };
  for (const auto& c : cases) {
    // The value names the failing case, but is empty for the last two.
    EXPECT_EQ(ParseGedcomName(c.fields), c.parts) << c.fields.value;
  }
}

TEST(GedcomNamesTest, PlacesFillTheFourLevelsFromTheFirst) {
  using Levels = std::array<std::string, 4>;
  EXPECT_EQ(SplitPlace("Haworth, Yorkshire, England"),
            (Levels{"Haworth", "Yorkshire", "England", ""}));
  EXPECT_EQ(SplitPlace("Boston"), (Levels{"Boston", "", "", ""}));
  EXPECT_EQ(SplitPlace("A,B,C,D"), (Levels{"A", "B", "C", "D"}));
  // The empty second part keeps its level, while the fifth joins the fourth.
  EXPECT_EQ(SplitPlace("Brookline, , Norfolk, Massachusetts, USA"),
            (Levels{"Brookline", "", "Norfolk", "Massachusetts, USA"}));
  // Empty parts from the fourth on leave no stray commas.
  EXPECT_EQ(SplitPlace("A, B, C, , E, , G"), (Levels{"A", "B", "C", "E, G"}));
  EXPECT_EQ(SplitPlace(", , , "), (Levels{"", "", "", ""}));
  EXPECT_EQ(SplitPlace(""), (Levels{"", "", "", ""}));
}

}  // namespace
}  // namespace kinspan
