/*
 * Holds the words and the index codes against each other through one table of kinships. For each
 * entry the words and the code are produced and compared with the table, then the code is parsed
 * and must lead back to the same section title and words. Separate tests cover an unknown sex,
 * codes that must be refused and the titles of half relations.
 */
#include "report/relationship_words.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinspan {
namespace {

using K = SectionKind;

struct Case {
  Kinship kinship;
  const char* words;
  const char* code;  // as the walk writes it
};

// Every kind, its plain, grand, great and numbered forms, the half ones
// and the sexes the words tell apart.
const std::vector<Case>& Cases() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<Case> cases = {
      {{K::Ancestors, 1, 0, 'M'}, "father", " - f"},
      {{K::Ancestors, 1, 0, 'F'}, "mother", " - m"},
      {{K::Ancestors, 2, 0, 'M'}, "grandfather", " - gf"},
      {{K::Ancestors, 3, 0, 'M'}, "great-grandfather", " - ggf"},
      {{K::Ancestors, 4, 0, 'M'}, "2nd great-grandfather", " - 2ggf"},
      {{K::Ancestors, 5, 0, 'F'}, "3rd great-grandmother", " - 3ggm"},
      {{K::Ancestors, 13, 0, 'M'}, "11th great-grandfather", " - 11ggf"},
      {{K::Ancestors, 23, 0, 'F'}, "21st great-grandmother", " - 21ggm"},
      {{K::Descendants, 1, 0, 'M'}, "son", " - c"},
      {{K::Descendants, 2, 0, 'F'}, "granddaughter", " - gc"},
      {{K::Descendants, 3, 0, 'U'}, "great-grandchild", " - ggc"},
      {{K::Descendants, 4, 0, 'M'}, "2nd great-grandson", " - 4ggc"},
      {{K::Collaterals, 1, 0, 'M'}, "brother", " - b"},
      {{K::Collaterals, 1, 0, 'F', true}, "half-sister", " - hs"},
      {{K::Collaterals, 2, 0, 'F'}, "aunt", " - a"},
      {{K::Collaterals, 2, 0, 'M', true}, "half-uncle", " - hu"},
      {{K::Collaterals, 3, 0, 'F'}, "grandaunt", " - ga"},
      {{K::Collaterals, 4, 0, 'F'}, "great-grandaunt", " - 2ga"},
      {{K::Collaterals, 5, 0, 'F'}, "2nd great-grandaunt", " - 3ga"},
      {{K::Collaterals, 4, 0, 'M', true}, "half-great-granduncle", " - h2gu"},
      {{K::CollateralDescendants, 1, 1, 'F'}, "niece", " - n"},
      {{K::CollateralDescendants, 1, 2, 'M', true}, "half-grandnephew", " - hgn"},
      {{K::CollateralDescendants, 1, 4, 'F'}, "2nd great-grandniece", " - 4ggn"},
      {{K::CollateralDescendants, 2, 1}, "first cousin", " - 1c"},
      {{K::CollateralDescendants, 2, 1, ' ', true}, "half first cousin", " - h1c"},
      {{K::CollateralDescendants, 3, 1}, "first cousin once removed", " - 1c1r"},
      {{K::CollateralDescendants, 2, 3}, "first cousin twice removed", " - 1c2r"},
      {{K::CollateralDescendants, 4, 2}, "second cousin once removed", " - 2c1r"},
      {{K::CollateralDescendants, 3, 6}, "second cousin four times removed", " - 2c4r"},
      {{K::CollateralDescendants, 13, 12}, "twelfth cousin", " - 12c"},
      {{K::CollateralDescendants, 30, 29, ' ', true}, "half 29th cousin", " - h29c"},
      {{K::CollateralDescendants, 3, 25}, "second cousin 23 times removed", " - 2c23r"},
  };
  return cases;
}

TEST(RelationshipWordsTest, WordsOfEachSectionAndTheCodeThatNamesIt) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(RelationshipWords(c.kinship), c.words);
    // Any sex but 'F' passes as Father here, including the 'U' and the blank of some entries.
    const Parent parent = c.kinship.sex == 'F' ? Parent::Mother : Parent::Father;
    std::string code = RelationCode(c.kinship.kind, c.kinship.generation, c.kinship.depth,
                                    parent, c.kinship.sex);
    if (c.kinship.half) code = HalfCode(code);
    EXPECT_EQ(code, c.code);
    // The code gives back the same words, save the sex it does not tell.
    std::optional<Kinship> parsed = KinshipOfCode(c.code);
    // Stops before the dereferences below when the code is refused.
    ASSERT_TRUE(parsed.has_value());
    // Titles are compared, not the fields, because a removed cousin's code fits two sections. " -
    // 1c1r" is written for generation 3 and depth 1 but parses as generation 2 and depth 2; both
    // are first cousins once removed.
    EXPECT_EQ(SectionTitle(parsed->kind, parsed->generation, parsed->depth),
              SectionTitle(c.kinship.kind, c.kinship.generation, c.kinship.depth));
    EXPECT_EQ(parsed->half, c.kinship.half);
    // A descendant's code parses with a blank sex and would give "child" where the entry says
    // "son", so the sex is carried over before the words are compared.
    Kinship sexed = *parsed;
    sexed.sex = c.kinship.sex;
    EXPECT_EQ(RelationshipWords(sexed), c.words);
  }
}

TEST(RelationshipWordsTest, WordsWhenTheSexIsNotKnown) {
  EXPECT_EQ(RelationshipWords({K::Ancestors, 2, 0, ' '}), "grandparent");
  // 'U' is treated like a blank: whatever is neither 'M' nor 'F' gets the neutral word.
  EXPECT_EQ(RelationshipWords({K::Collaterals, 1, 0, 'U', true}), "half-sibling");
  EXPECT_EQ(RelationshipWords({K::Collaterals, 3, 0, ' '}), "grandaunt or granduncle");
  // No neutral word exists for this pair, so both are named and each gets its own "half-".
  EXPECT_EQ(RelationshipWords(*KinshipOfCode(" - hn")), "half-niece or half-nephew");
  // Half is said of collaterals only.
  EXPECT_EQ(RelationshipWords({K::Ancestors, 1, 0, 'M', true}), "father");
}

TEST(RelationshipWordsTest, CodesOfNoSection) {
  // The refusals have different grounds. "" and "1c" lack the lead, and " - sp of 1c" has other
  // characters than g before its last letter. " - hf" and " - hc" put half on a direct line. " -
  // 1ggf" is numbered too low, " - 2gggf" and " - ggu" have a g too many, and " - 2u" and " - 5gc"
  // one too few. " - 1c1" lacks the closing r, " - 1cr" its number.
  for (const char* code : {"", " - i", " - sp of 1c", " - x", " - hf", " - hc", " - 1ggf",
                           " - 2gggf", " - 0c", " - 1c0r", " - 1c1", " - 1cr", " - 3b", "1c",
                           " - ggu", " - 2u", " - gb", " - 5gc"}) {
    EXPECT_FALSE(KinshipOfCode(code).has_value()) << '"' << code << '"';
  }
}

TEST(RelationshipWordsTest, HalfTitles) {
  EXPECT_EQ(HalfTitle("Siblings"), "Half Siblings");
  // The leading blank of the title must not survive between "Half" and the rest.
  EXPECT_EQ(HalfTitle(" Aunts and Uncles"), "Half Aunts and Uncles");
  EXPECT_EQ(HalfTitle(SectionTitle(K::CollateralDescendants, 1, 2)),
            "Half Grand Nieces and Nephews");
  EXPECT_EQ(HalfTitle(SectionTitle(K::CollateralDescendants, 3, 1)),
            "Half First Cousins Once Removed");
}

}  // namespace
}  // namespace kinspan
