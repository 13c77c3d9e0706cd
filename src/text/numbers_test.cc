/*
 * Table-driven checks of the number scanner, the readers built on it and the BASIC-style output.
 * The scanner's cases cover every field of its result; the readers' cases then show what each one
 * does with blanks, signs, leftovers and limits. Each expectation prints its input, so a failing
 * row can be told from the others.
 */
#include "text/numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace kinspan {
namespace {

// Kept in 64 bits so that the limits can be passed as the bounds of ParseStrictSigned unchanged.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();

TEST(ScanWholeNumberTest, SignDigitsAndCeiling) {
  struct Case {
    const char* text;
    NumberSign sign;
    std::uint64_t ceiling;
    std::size_t digits;
    // Counts the sign as well: "-12" has 2 digits and length 3.
    std::size_t length;
    // Signed and held at the ceiling, so the 30-digit negative text with ceiling 99 reads as -99.
    std::int64_t value;
    // Reaching the ceiling is not passing it: with 1000 as ceiling, "1000" gives false and "1001"
    // true.
    bool overCeiling;
  } cases[] = {
      {"123abc", NumberSign::None, 1000, 3, 3, 123, false},
      {"", NumberSign::None, 1000, 0, 0, 0, false},
      {" 12", NumberSign::None, 1000, 0, 0, 0, false},  // blanks are the caller's
      {"-12", NumberSign::None, 1000, 0, 0, 0, false},
      {"-12", NumberSign::Allowed, 1000, 2, 3, -12, false},
      {"+7 8", NumberSign::Allowed, 1000, 1, 2, 7, false},
      {"-", NumberSign::Allowed, 1000, 0, 0, 0, false},
      {"--1", NumberSign::Allowed, 1000, 0, 0, 0, false},
      {"1000", NumberSign::None, 1000, 4, 4, 1000, false},
      {"1001", NumberSign::None, 1000, 4, 4, 1000, true},
      // Every digit is read past the ceiling, and nothing overflows.
      {"-123456789012345678901234567890x", NumberSign::Allowed, 99, 30, 31, -99, true},
      {"0007", NumberSign::None, 9, 4, 4, 7, false},
      {"999999999999999999", NumberSign::None, kMaxNumberCeiling, 18, 18,
       999'999'999'999'999'999, false},
      {"9999999999999999999", NumberSign::None, kMaxNumberCeiling, 19, 19,
       999'999'999'999'999'999, true},
  };
  for (const Case& c : cases) {
    const NumberScan scan = ScanWholeNumber(c.text, c.sign, c.ceiling);
    EXPECT_EQ(scan.found(), c.digits > 0) << c.text;
    EXPECT_EQ(scan.digits, c.digits) << c.text;
    EXPECT_EQ(scan.length, c.length) << c.text;
    EXPECT_EQ(scan.value(), c.value) << c.text;
    EXPECT_EQ(scan.overCeiling, c.overCeiling) << c.text;
  }
}

// No sign is accepted here, so " -5" stops at the minus and reads as 0. A tab is not skipped as a
// blank either, so "\t5" is 0 too.
TEST(ReadLenientUnsignedSaturatingTest, WholeNumberRule) {
  struct Case {
    const char* text;
    std::int32_t value;
  } cases[] = {{" 7 ", 7}, {"123", 123}, {"   42abc", 42}, {"", 0},
               {"abc", 0}, {" -5", 0},   {"12 34", 12},    {"99999999999", 2147483647},
               {"\t5", 0}, {"2147483647", 2147483647},    {"2147483648", 2147483647}};
  for (const Case& c : cases) EXPECT_EQ(ReadLenientUnsignedSaturating(c.text), c.value) << c.text;
}

TEST(ParseStrictSignedTest, BlanksAroundOneNumberInRange) {
  struct Case {
    const char* text;
    // Refusals come from different checks: "2147483648" is scanned in full and fails the range,
    // the 23-digit text fails the scanner's ceiling, and "- 5" has no digit right after its sign.
    std::optional<std::int64_t> value;
  } cases[] = {
      {"42", 42},
      {"  -17  ", -17},
      {"+5", 5},
      {"-2147483648", kInt32Min},
      {"2147483647", kInt32Max},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"+", std::nullopt},
      {"- 5", std::nullopt},
      {"12 34", std::nullopt},
      {"12x", std::nullopt},
      {"\t12", std::nullopt},
      {"1.5", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseStrictSigned(c.text, kInt32Min, kInt32Max), c.value) << c.text;
  }
  // Both bounds are inclusive: the low one itself is accepted, and one above the high one is
  // refused.
  EXPECT_EQ(ParseStrictSigned("-32768", -32768, 32767), -32768);
  EXPECT_EQ(ParseStrictSigned("32768", -32768, 32767), std::nullopt);
}

// Leading zeros count towards the digit limit, so with four digits allowed "0001" is 1 but "00001"
// is refused.
TEST(ParseStrictUnsignedTest, DigitsOnlyWithinCountAndValue) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> value;
  } cases[] = {
      {"1850", 1850}, {"0001", 1},         {"00001", std::nullopt}, {"10000", std::nullopt},
      {"", std::nullopt}, {"+12", std::nullopt}, {"12 ", std::nullopt},  {"1a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseStrictUnsigned(c.text, 4, 9999), c.value) << c.text;
  // Four digits pass the count, so it is the value limit that refuses this one.
  EXPECT_EQ(ParseStrictUnsigned("5000", 4, 4999), std::nullopt);
  EXPECT_EQ(ParseStrictUnsigned("4999", 4, 4999), 4999u);
}

TEST(NumberTextTest, AsBasicPrintWroteIt) {
  struct Case {
    std::int32_t value;
    const char* text;
  } cases[] = {{0, " 0 "},
               {7, " 7 "},
               {-7, "-7 "},
               {32767, " 32767 "},
               {2147483647, " 2147483647 "},
               {-2147483647 - 1, "-2147483648 "}};
  // The lowest int32 is among the rows because its digits cannot be had by negating it in 32 bits.
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace kinspan
