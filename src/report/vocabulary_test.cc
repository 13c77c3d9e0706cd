/*
 * Checks the titles, codes and word tables against literal expected text, so a changed spelling or
 * an index off by one shows up as a failed comparison. The relation tests feed rows to
 * ExpectCases, which asks SectionTitle and RelationCode about the same relation and so also
 * catches the two drifting apart. Rows cluster at the borders where the code changes its way of
 * naming. The last test walks the tables entry by entry through the public name functions.
 */
#include "report/vocabulary.h"

#include <vector>

#include <gtest/gtest.h>

namespace kinspan {
namespace {

using K = SectionKind;
constexpr Parent F = Parent::Father;
constexpr Parent M = Parent::Mother;

// One relation with both of its expected texts. Rows give d as 0 where the kind ignores the depth;
// parent and sex reach RelationCode alone, so they cannot affect the title.
struct Case {
  SectionKind kind;
  int g;
  int d;
  Parent parent;
  char sex;
  const char* title;
  const char* code;
};

void ExpectCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // Names the row in a failure message, the kind as its enum number (0 is Descendants). The
    // parent is left out, so the two Ancestors rows with g 2 and sex 'F' share a trace and are
    // told apart by their expected codes.
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " g " << c.g
                                    << " d " << c.d << " sex " << c.sex);
    // EXPECT rather than ASSERT, so a wrong title does not hide a wrong code or keep the later
    // rows from running.
    EXPECT_EQ(SectionTitle(c.kind, c.g, c.d), c.title);
    EXPECT_EQ(RelationCode(c.kind, c.g, c.d, c.parent, c.sex), c.code);
  }
}

// The direct line up and down. Ancestors 21 to 23, 31 to 34 and 42 straddle the places where the
// generation table passes from ordinals to literals to the hyphenated loops. From 52 the table
// entry is empty, so the title is the bare "Parents" while the code still counts, 52 - 2 = 50.
TEST(VocabularyTest, DescendantsAndAncestors) {
  ExpectCases({
      {K::Descendants, 1, 0, F, 'M', "Children", " - c"},
      {K::Descendants, 2, 0, F, 'F', "GrandChildren", " - gc"},
      {K::Descendants, 3, 0, M, 'M', "Great GrandChildren", " - ggc"},
      {K::Descendants, 4, 0, F, 'M', "Second Great GrandChildren", " - 4ggc"},
      {K::Descendants, 12, 0, F, 'M', "Tenth Great GrandChildren", " - 12ggc"},
      {K::Ancestors, 1, 0, F, 'M', "Parents", " - f"},
      {K::Ancestors, 1, 0, M, 'F', "Parents", " - m"},
      {K::Ancestors, 2, 0, M, 'F', "GrandParents", " - gm"},
      {K::Ancestors, 2, 0, F, 'F', "GrandParents", " - gf"},  // the role decides, not the sex
      {K::Ancestors, 3, 0, F, 'M', "Great GrandParents", " - ggf"},
      {K::Ancestors, 4, 0, F, 'M', "Second Great GrandParents", " - 2ggf"},
      {K::Ancestors, 4, 0, M, 'F', "Second Great GrandParents", " - 2ggm"},
      {K::Ancestors, 5, 0, F, 'M', "Third Great GrandParents", " - 3ggf"},
      {K::Ancestors, 14, 0, F, 'M', "Twelvth Great GrandParents", " - 12ggf"},
      {K::Ancestors, 21, 0, M, 'F', "Ninteenth Great GrandParents", " - 19ggm"},
      {K::Ancestors, 22, 0, F, 'M', "Twentieth Great GrandParents", " - 20ggf"},
      {K::Ancestors, 23, 0, F, 'M', "Twenty-First Great GrandParents", " - 21ggf"},
      {K::Ancestors, 31, 0, F, 'M', "Twenty-Ninth Great GrandParents", " - 29ggf"},
      {K::Ancestors, 32, 0, F, 'M', "Thirtith Great GrandParents", " - 30ggf"},
      {K::Ancestors, 34, 0, F, 'M', "Thirty-Second Great GrandParents", " - 32ggf"},
      {K::Ancestors, 42, 0, F, 'M', "Fortith Great GrandParents", " - 40ggf"},
      {K::Ancestors, 51, 0, F, 'M', "Forty-Ninth Great GrandParents", " - 49ggf"},
      {K::Ancestors, 52, 0, F, 'M', "Parents", " - 50ggf"},
      {K::Descendants, 80, 0, F, 'M', "Children", " - 80ggc"},
  });
}

// Generation 1 is the siblings, and the aunts and uncles start at 2 with a title that keeps its
// leading blank. The title looks up generation - 1, so the empty table entries are first met at
// 53, whose code is 53 - 2 = 51. The sexes '?' and ' ' take the female letter.
TEST(VocabularyTest, SiblingsAuntsAndUncles) {
  ExpectCases({
      {K::Collaterals, 1, 0, F, 'M', "Siblings", " - b"},
      {K::Collaterals, 1, 0, M, 'F', "Siblings", " - s"},
      {K::Collaterals, 1, 0, F, '?', "Siblings", " - s"},
      {K::Collaterals, 2, 0, F, 'M', " Aunts and Uncles", " - u"},
      {K::Collaterals, 2, 0, F, 'F', " Aunts and Uncles", " - a"},
      {K::Collaterals, 3, 0, F, 'F', "Grand Aunts and Uncles", " - ga"},
      {K::Collaterals, 3, 0, M, 'M', "Grand Aunts and Uncles", " - gu"},
      {K::Collaterals, 4, 0, F, 'M', "Great Grand Aunts and Uncles", " - 2gu"},
      {K::Collaterals, 5, 0, F, ' ', "Second Great Grand Aunts and Uncles", " - 3ga"},
      {K::Collaterals, 53, 0, F, 'M', " Aunts and Uncles", " - 51gu"},
  });
}

// Generation 1 is named by depth as nieces and nephews; from 2 on the cousins begin. Rows lie on
// both sides of r = 0: generation 4, depth 6 gives 4 - 6 - 1 = -3, so degree 3 and three removals.
// Depth 21 in generation 2 reaches removal 20, and generation 81 with depth 80 reaches ordinal 80,
// the last entries of their tables.
TEST(VocabularyTest, NiecesNephewsAndCousins) {
  ExpectCases({
      {K::CollateralDescendants, 1, 1, F, 'M', "Nieces and Nephews", " - n"},
      {K::CollateralDescendants, 1, 2, F, 'F', "Grand Nieces and Nephews", " - gn"},
      {K::CollateralDescendants, 1, 3, F, 'M', "Great Grand Nieces and Nephews", " - ggn"},
      {K::CollateralDescendants, 1, 4, F, 'M', "Second Great Grand Nieces and Nephews",
       " - 4ggn"},
      {K::CollateralDescendants, 2, 1, F, 'M', "First Cousins", " - 1c"},
      {K::CollateralDescendants, 2, 2, F, 'F', "First Cousins Once Removed", " - 1c1r"},
      {K::CollateralDescendants, 2, 3, F, 'M', "First Cousins Twice Removed", " - 1c2r"},
      {K::CollateralDescendants, 3, 1, F, 'M', "First Cousins Once Removed", " - 1c1r"},
      {K::CollateralDescendants, 3, 2, F, 'M', "Second Cousins", " - 2c"},
      {K::CollateralDescendants, 3, 3, F, 'M', "Second Cousins Once Removed", " - 2c1r"},
      {K::CollateralDescendants, 5, 1, F, 'M', "First Cousins Three Times Removed", " - 1c3r"},
      {K::CollateralDescendants, 4, 6, F, 'M', "Third Cousins Three Times Removed", " - 3c3r"},
      {K::CollateralDescendants, 4, 3, F, 'M', "Third Cousins", " - 3c"},
      {K::CollateralDescendants, 2, 20, F, 'M', "First Cousins Ninteen Times Removed",
       " - 1c19r"},
      {K::CollateralDescendants, 2, 21, F, 'M', "First Cousins Twenty Times Removed",
       " - 1c20r"},
      {K::CollateralDescendants, 13, 12, F, 'M', "Twelvth Cousins", " - 12c"},
      {K::CollateralDescendants, 31, 30, F, 'M', "Thirtieth Cousins", " - 30c"},
      {K::CollateralDescendants, 81, 80, F, 'M', "Eightieth Cousins", " - 80c"},
  });
}

// Each table is left at its own point. Generation 2, depth 22 needs removal 21, the first in
// digits; generation 83, depth 90 mixes both forms, degree 82 in digits and removal 8 in words.
// Ancestors 81 and 82 are past the generation table but still find their ordinals, 79 and 80, in
// words. Title and code may carry different numbers: Collaterals 84 is "81st" from 84 - 1 - 2, but
// " - 82gu" from 84 - 2.
TEST(VocabularyTest, IndexesBeyondTheTablesAreNamed) {
  ExpectCases({
      {K::CollateralDescendants, 2, 22, F, 'M', "First Cousins 21 Times Removed", " - 1c21r"},
      {K::CollateralDescendants, 30, 1, F, 'M', "First Cousins 28 Times Removed", " - 1c28r"},
      {K::CollateralDescendants, 82, 81, F, 'M', "81st Cousins", " - 81c"},
      {K::CollateralDescendants, 83, 90, F, 'M', "82nd Cousins Eight Times Removed",
       " - 82c8r"},
      {K::Ancestors, 81, 0, F, 'M', "Seventy-Ninth Great GrandParents", " - 79ggf"},
      {K::Ancestors, 82, 0, M, 'F', "Eightieth Great GrandParents", " - 80ggm"},
      {K::Ancestors, 83, 0, F, 'M', "81st Great GrandParents", " - 81ggf"},
      {K::Collaterals, 84, 0, F, 'M', "81st Great Grand Aunts and Uncles", " - 82gu"},
      {K::CollateralDescendants, 1, 100, F, 'M', "98th Great Grand Nieces and Nephews",
       " - 100ggn"},
  });
  // 81 to 84 cover each suffix, 111 to 113 the teens that take "th" in spite of their last digit,
  // and 121 the return to "st".
  struct Name {
    int index;
    const char* ordinal;
  } ordinals[] = {{81, "81st"},   {82, "82nd"},   {83, "83rd"},   {84, "84th"},
                  {100, "100th"}, {101, "101st"}, {111, "111th"}, {112, "112th"},
                  {113, "113th"}, {121, "121st"}, {1000, "1000th"}};
  for (const Name& n : ordinals) EXPECT_EQ(OrdinalName(n.index), n.ordinal);
  // The two sides of the removal table's end: 21 is built from digits, 20 is still a word.
  EXPECT_EQ(RemovalName(21), "21 Times");
  EXPECT_EQ(RemovalName(20), "Twenty Times");
}

// The full lists are spelled out here instead of being built by loops like those under test, which
// would repeat any mistake in them. The spellings are part of the expected output, "Twelvth" and
// "Ninteenth" among them, so correcting one in the tables fails here.
TEST(VocabularyTest, TablesKeepTheirOwnSpellings) {
  const char* ordinals[81] = {
      "", "First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth",
      "Tenth", "Eleventh", "Twelvth", "Thirteenth", "Fourteenth", "Fifteenth", "Sixteenth",
      "Seventeenth", "Eighteenth", "Ninteenth", "Twentieth", "Twenty-First", "Twenty-Second",
      "Twenty-Third", "Twenty-Fourth", "Twenty-Fifth", "Twenty-Sixth", "Twenty-Seventh",
      "Twenty-Eighth", "Twenty-Ninth", "Thirtieth", "Thirty-First", "Thirty-Second",
      "Thirty-Third", "Thirty-Fourth", "Thirty-Fifth", "Thirty-Sixth", "Thirty-Seventh",
      "Thirty-Eighth", "Thirty-Ninth", "Fortieth", "Forty-First", "Forty-Second", "Forty-Third",
      "Forty-Fourth", "Forty-Fifth", "Forty-Sixth", "Forty-Seventh", "Forty-Eighth",
      "Forty-Ninth", "Fiftieth", "Fifty-First", "Fifty-Second", "Fifty-Third", "Fifty-Fourth",
      "Fifty-Fifth", "Fifty-Sixth", "Fifty-Seventh", "Fifty-Eighth", "Fifty-Ninth", "Sixtieth",
      "Sixty-First", "Sixty-Second", "Sixty-Third", "Sixty-Fourth", "Sixty-Fifth",
      "Sixty-Sixth", "Sixty-Seventh", "Sixty-Eighth", "Sixty-Ninth", "Seventieth",
      "Seventy-First", "Seventy-Second", "Seventy-Third", "Seventy-Fourth", "Seventy-Fifth",
      "Seventy-Sixth", "Seventy-Seventh", "Seventy-Eighth", "Seventy-Ninth", "Eightieth"};
  // Streaming i adds the failing index to the message, since an empty or shifted entry would not
  // tell its own place.
  for (int i = 0; i <= 80; ++i) EXPECT_EQ(OrdinalName(i), ordinals[i]) << i;

  // Not simply the ordinals moved up by two: 32 and 42 read "Thirtith" and "Fortith" where the
  // ordinals have "Thirtieth" and "Fortieth". Entries 4 to 21 do come from the ordinals, so a
  // changed word there shows up in both lists.
  const char* generations[52] = {"", "", "Grand", "Great Grand", "Second Great Grand",
      "Third Great Grand", "Fourth Great Grand", "Fifth Great Grand", "Sixth Great Grand",
      "Seventh Great Grand", "Eighth Great Grand", "Ninth Great Grand", "Tenth Great Grand",
      "Eleventh Great Grand", "Twelvth Great Grand", "Thirteenth Great Grand",
      "Fourteenth Great Grand", "Fifteenth Great Grand", "Sixteenth Great Grand",
      "Seventeenth Great Grand", "Eighteenth Great Grand", "Ninteenth Great Grand",
      "Twentieth Great Grand", "Twenty-First Great Grand", "Twenty-Second Great Grand",
      "Twenty-Third Great Grand", "Twenty-Fourth Great Grand", "Twenty-Fifth Great Grand",
      "Twenty-Sixth Great Grand", "Twenty-Seventh Great Grand", "Twenty-Eighth Great Grand",
      "Twenty-Ninth Great Grand", "Thirtith Great Grand", "Thirty-First Great Grand",
      "Thirty-Second Great Grand", "Thirty-Third Great Grand", "Thirty-Fourth Great Grand",
      "Thirty-Fifth Great Grand", "Thirty-Sixth Great Grand", "Thirty-Seventh Great Grand",
      "Thirty-Eighth Great Grand", "Thirty-Ninth Great Grand", "Fortith Great Grand",
      "Forty-First Great Grand", "Forty-Second Great Grand", "Forty-Third Great Grand",
      "Forty-Fourth Great Grand", "Forty-Fifth Great Grand", "Forty-Sixth Great Grand",
      "Forty-Seventh Great Grand", "Forty-Eighth Great Grand", "Forty-Ninth Great Grand"};
  for (int i = 0; i <= 51; ++i) EXPECT_EQ(GenerationName(i), generations[i]) << i;
  // The empty stretch is expected output too; filling it would change the titles of generations 52
  // to 80.
  for (int i = 52; i <= 80; ++i) EXPECT_EQ(GenerationName(i), "") << i;

  const char* removals[21] = {"", "Once", "Twice", "Three Times", "Four Times", "Five Times",
      "Six Times", "Seven Times", "Eight Times", "Nine Times", "Ten Times", "Eleven Times",
      "Twelve Times", "Thirteen Times", "Fourteen Times", "Fifteen Times", "Sixteen Times",
      "Seventeen Times", "Eighteen Times", "Ninteen Times", "Twenty Times"};
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(RemovalName(i), removals[i]) << i;
}

}  // namespace
}  // namespace kinspan
