/*
 * Checks the wording of codes, the side of removed cousins, the splitting of the index suffix and
 * the key's order against literal strings. No database is needed: the free functions depend on
 * their arguments alone, and only the CodeKey test carries state from one call to the next.
 */
#include "report/code_key.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

// The number in a code is not always the ordinal in its words: 2ggf is a 2nd great-grandfather,
// but 4ggc a 2nd great-grandchild and 3gu a 2nd great-granduncle. The last two cases name no
// relationship and give empty words, also behind "sp of ".
TEST(CodeKeyTest, CodesInWords) {
  const std::pair<const char*, const char*> cases[] = {
      {"2c2r", "second cousin twice removed"},
      {" - 2c2r", "second cousin twice removed"},
      {"4ggc", "2nd great-grandchild"},
      {"2ggf", "2nd great-grandfather"},
      {"3gu", "2nd great-granduncle"},
      {"h1c1r", "half first cousin once removed"},
      {"i", "the starting individual"},
      {"sp of 1c", "spouse of first cousin"},
      {"sp of i", "spouse of the starting individual"},
      {"sp of x", ""},
      {"zz", ""},
  };
  for (const auto& [code, words] : cases) EXPECT_EQ(CodeWordsOf(code), words) << code;
}

TEST(CodeKeyTest, RelativeWordsTakeTheSexTheCodeLeavesOpen) {
  EXPECT_EQ(RelativeWords(" - gc", 'F'), "granddaughter");
  EXPECT_EQ(RelativeWords(" - n", 'M'), "nephew");
  // A blank sex leaves the code open, so the words name both.
  EXPECT_EQ(RelativeWords(" - n", ' '), "niece or nephew");
  // The code's own sex stands.
  EXPECT_EQ(RelativeWords(" - gf", 'F'), "grandfather");
  // These words are the same for either sex, so passing 'F' changes nothing.
  EXPECT_EQ(RelativeWords(" - 1c1r", 'F'), "first cousin once removed");
}

TEST(CodeKeyTest, OnlyRemovedCousinsHaveASide) {
  struct Case {
    SectionKind kind;
    int generation;
    int depth;
    const char* side;
  };
  // The side comes from generation - 1 - depth. Zero, as for first cousins at 2 and 1, gives no
  // side, and neither does generation 1 or another kind of section.
  const Case cases[] = {
      {SectionKind::CollateralDescendants, 2, 2, "1 generation younger"},  // child of 1c
      {SectionKind::CollateralDescendants, 3, 1, "1 generation older"},    // parent's 1c
      {SectionKind::CollateralDescendants, 2, 4, "3 generations younger"},
      {SectionKind::CollateralDescendants, 5, 2, "2 generations older"},
      {SectionKind::CollateralDescendants, 2, 1, ""},  // first cousins
      {SectionKind::CollateralDescendants, 1, 2, ""},  // grandnephews
      {SectionKind::Collaterals, 3, 0, ""},
      {SectionKind::Ancestors, 2, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CousinSide(c.kind, c.generation, c.depth), c.side) << c.generation << "," << c.depth;
  }
}

TEST(CodeKeyTest, AlsoCodesSplitTheIndexSuffix) {
  EXPECT_EQ(AlsoCodes(" (also 2c5r, h4c5r, 5c4r)"),
            (std::vector<std::string>{"2c5r", "h4c5r", "5c4r"}));
  EXPECT_EQ(AlsoCodes(" (also 2c)"), std::vector<std::string>{"2c"});
  // Text without the opening " (also " yields no codes.
  EXPECT_TRUE(AlsoCodes("").empty());
}

TEST(CodeKeyTest, EachCodeOnceInTheOrderFirstUsed) {
  CodeKey key;
  // " - c" and "gc" repeat earlier codes once the lead is gone, and the empty code is skipped, so
  // seven uses leave four entries.
  for (const char* code : {" - i", " - c", " - gc", " - c", "gc", " - sp of c", ""}) key.Use(code);
  EXPECT_EQ(key.codes(), (std::vector<CodeWords>{{"i", "the starting individual"},
                                                 {"c", "child"},
                                                 {"gc", "grandchild"},
                                                 {"sp of c", "spouse of child"}}));
  key.Clear();
  // "c" was used before Clear, so it is listed again only if the set of seen codes was emptied
  // along with the list.
  key.Use("c");
  EXPECT_EQ(key.codes().size(), 1u);
}

}  // namespace
}  // namespace kinspan
