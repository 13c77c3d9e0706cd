/*
 * Checks the ASCII case and digit helpers over the whole byte range, and the trimming on short
 * samples.
 */
#include "text/ascii.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(AsciiCaseTest, OnlyTheLettersAToZChange) {
  // 0x81 and 0x9A are the CP437 u and U with diaeresis: left alone.
  EXPECT_EQ(UpperCase("az AZ 09 @[`{ \x81\x9A"), "AZ AZ 09 @[`{ \x81\x9A");
  // All 256 values are tried, so bytes that are negative in a signed char are covered too.
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    const bool lower = c >= 'a' && c <= 'z';
    const bool upper = c >= 'A' && c <= 'Z';
    EXPECT_EQ(AsciiUpper(c), lower ? c - 32 : c) << byte;
    EXPECT_EQ(AsciiLower(c), upper ? c + 32 : c) << byte;
    EXPECT_EQ(IsAsciiLetter(c), lower || upper) << byte;
    EXPECT_EQ(IsAsciiDigit(c), c >= '0' && c <= '9') << byte;
  }
}

TEST(TrimTrailingBlanksTest, OnlyBlanksAtTheEnd) {
  EXPECT_EQ(TrimTrailingBlanks("  SMITH  "), "  SMITH");
  // A tab is not a blank: it stays, and trimming stops there.
  EXPECT_EQ(TrimTrailingBlanks("A B\t "), "A B\t");
  EXPECT_EQ(TrimTrailingBlanks("   "), "");
  EXPECT_EQ(TrimTrailingBlanks(""), "");
}

}  // namespace
}  // namespace kinspan
