/*
 * Checks how dates are packed into four bytes, from typed text and from separate fields, and how
 * those bytes are read back. Some expectations are literal bytes, so that packing and unpacking
 * cannot pass merely by agreeing with each other.
 */
#include "database/dates.h"

#include <gtest/gtest.h>

#include <string>

namespace kinspan {
namespace {

// Worked for "12 JAN 1850": year 1850 is 0x73A and fills the top twelve bits, month 1 adds 0x80,
// day 12 adds 0x30 and Plain adds 2, giving 73 A0 B2. The first digits are the day when a blank
// follows them, and the next digits after that blank are the year; "12 JAN" has none, so its year
// stays 0.
TEST(EncodeDateTest, TextsWithADay) {
  struct Case {
    std::string text;
    StoredDate date;
  } cases[] = {
      {"12 JAN 1850", {0x73, 0xA0, 0xB2, 0x00}},
      {"ABT 12 JAN 1850", {0x73, 0xA0, 0xB1, 0x00}},
      {"BEF 12 JAN 1850", {0x73, 0xA0, 0xB0, 0x00}},
      {"AFT 12 JAN 1850", {0x73, 0xA0, 0xB3, 0x00}},
      {"12 December 1850", {0x73, 0xA6, 0x32, 0x00}},
      {"12 dEcEmBeR 1850", {0x73, 0xA6, 0x32, 0x00}},
      {"12 DEC 1850", {0x73, 0xA6, 0x32, 0x00}},
      {"BEF 3 MAR 1900", {0x76, 0xC1, 0x8C, 0x00}},
      {"bef 3 mar 1900", {0x76, 0xC1, 0x8C, 0x00}},
      {"5 SEE NOTE 1850", {0x73, 0xA6, 0x96, 0x00}},
      {"5 SEENOTE 1850", {0x73, 0xA6, 0x96, 0x00}},
      // A day too large for five bits is stored as no day, a year too
      // large for twelve as no year; the rest stays.
      {"45 JAN 1850", {0x73, 0xA0, 0x82, 0x00}},
      {"12 JAN 5000", {0x00, 0x00, 0xB2, 0x00}},
      {"12 JAN 4095", {0xFF, 0xF0, 0xB2, 0x00}},
      {"31 DEC 1", {0x00, 0x16, 0x7E, 0x00}},
      {"12TH JAN 1850", {0x73, 0xA0, 0xB2, 0x00}},
      {"12 JAN 1750/51", {0x6D, 0x60, 0xB2, 0x00}},
      {"12 JAN", {0x00, 0x00, 0xB2, 0x00}},
      {"12 JAN 99999999999", {0x00, 0x00, 0xB2, 0x00}},
      // The month words are found anywhere, the first of the table winning.
      {"12 JANDEC 1850", {0x73, 0xA0, 0xB2, 0x00}},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeDate(c.text), c.date) << c.text;
}

// Only a blank after the first digit marks a day, so "JAN 1850" has none.
TEST(EncodeDateTest, TextsWithoutADayGiveWhatTheUserMeans) {
  struct Case {
    std::string text;
    DateParts parts;
  } cases[] = {
      {"1850", {1850, 0, 0, DateQualifier::Plain}},
      {"ABT 1850", {1850, 0, 0, DateQualifier::About}},
      {"aft 1850", {1850, 0, 0, DateQualifier::After}},
      {"JAN 1850", {1850, 1, 0, DateQualifier::Plain}},
      {"BEF DEC 1850", {1850, 12, 0, DateQualifier::Before}},
      {"SEE NOTE", {0, 13, 0, DateQualifier::Plain}},
      {"1750/51", {1750, 0, 0, DateQualifier::Plain}},
      {"ABT 5000", {0, 0, 0, DateQualifier::About}},
      {"UNKNOWN", {0, 0, 0, DateQualifier::Plain}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UnpackDate(EncodeDate(c.text)), c.parts) << c.text;
    // UnpackDate ignores the fourth byte, so it is checked by itself.
    EXPECT_EQ(EncodeDate(c.text)[3], 0) << c.text;
  }
  // So a search for 1850 finds a record stored with just that year.
  EXPECT_EQ(EncodeDate("1850"), PackDate({1850, 0, 0, DateQualifier::Plain}));
}

TEST(PackDateTest, FieldsThatDoNotFitAreZeroAndUnpackingInverts) {
  EXPECT_EQ(PackDate({1850, 1, 12, DateQualifier::Plain}), (StoredDate{0x73, 0xA0, 0xB2, 0x00}));
  EXPECT_EQ(UnpackDate({0x76, 0xC1, 0x8C, 0x00}), (DateParts{1900, 3, 3, DateQualifier::Before}));
  // 4096 needs thirteen bits and 32 needs six, so both become 0; 14 names no month but fits five
  // bits and is kept.
  EXPECT_EQ(UnpackDate(PackDate({4096, 14, 32, DateQualifier::After})),
            (DateParts{0, 14, 0, DateQualifier::After}));
  EXPECT_EQ(UnpackDate(PackDate({-1, 40, -3, DateQualifier::About})),
            (DateParts{0, 0, 0, DateQualifier::About}));
  // 2047 and 2048 lie on either side of the year's highest bit, and 4095 sets all twelve.
  for (int year : {1, 1066, 2047, 2048, 4095}) {
    for (int month = 0; month <= 13; ++month) {
      for (int day : {0, 1, 16, 31}) {
        DateParts parts{year, month, day, DateQualifier::After};
        EXPECT_EQ(UnpackDate(PackDate(parts)), parts);
      }
    }
  }
}

TEST(YearTextTest, TheYearFieldAloneAsDigits) {
  EXPECT_EQ(YearText({0x73, 0xA0, 0xB2, 0x00}), "1850");
  EXPECT_EQ(YearText({0x00, 0x16, 0x7E, 0x00}), "1");
  EXPECT_EQ(YearText({0xFF, 0xF0, 0x00, 0x00}), "4095");
  EXPECT_EQ(YearText({0x00, 0x00, 0x00, 0x00}), "");
  // The low half of the second byte belongs to the month, so the year here is still 0.
  EXPECT_EQ(YearText({0x00, 0x0F, 0xFF, 0xFF}), "");
}

TEST(BitsToNumberTest, LastSixteenCharactersAsBinary) {
  EXPECT_EQ(BitsToNumber("10110010"), 178);
  EXPECT_EQ(BitsToNumber(""), 0);
  EXPECT_EQ(BitsToNumber("11111111"), 255);
  EXPECT_EQ(BitsToNumber("1x1"), 5);
  EXPECT_EQ(BitsToNumber("1111111111111111"), 65535);
  // The leading 1 falls outside the last sixteen characters and is cut off.
  EXPECT_EQ(BitsToNumber("10000000000000001"), 1);
}

}  // namespace
}  // namespace kinspan
