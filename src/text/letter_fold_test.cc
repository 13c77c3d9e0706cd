/*
 * Checks accent folding byte by byte, then the search form built on it.
 */
#include "text/letter_fold.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(LetterFoldTest, AccentedLettersGiveTheirBaseLetterInTheirCase) {
  struct Case {
    // Unsigned, so that values from 0x80 up fit in the braces without narrowing.
    unsigned char cp437;
    char base;
  } cases[] = {
      {0x80, 'C'}, {0x81, 'u'}, {0x82, 'e'}, {0x85, 'a'}, {0x8A, 'e'}, {0x8E, 'A'}, {0x8F, 'A'},
      {0x90, 'E'}, {0x94, 'o'}, {0x98, 'y'}, {0x99, 'O'}, {0x9A, 'U'}, {0xA0, 'a'}, {0xA3, 'u'},
      {0xA4, 'n'}, {0xA5, 'N'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FoldAccent(static_cast<char>(c.cp437)), c.base) << int{c.cp437};
  }
  // No base letter: æ Æ ¢ ƒ ª ß, and the bytes around the block.
  for (int kept : {0x91, 0x92, 0x9B, 0x9F, 0xA6, 0xE1, 0x7F, 0x00, int{'e'}, int{'Z'}, int{'-'}}) {
    EXPECT_EQ(FoldAccent(static_cast<char>(kept)), static_cast<char>(kept)) << kept;
  }
}

TEST(LetterFoldTest, SearchFormIsFoldedAndLowerCase) {
  // The literal is split because a hex escape would take the following e as another digit.
  EXPECT_EQ(FoldForSearch("Ren\x82" "e"), "renee");
  // 0x90 must fold to E before lowering, since AsciiLower leaves accented bytes alone.
  EXPECT_EQ(FoldForSearch("\x90MILE Zo\x89"), "emile zoe");
  EXPECT_EQ(FoldForSearch("Bj\x94rn \x91"), "bjorn \x91");
  EXPECT_EQ(FoldForSearch(""), "");
}

}  // namespace
}  // namespace kinspan
