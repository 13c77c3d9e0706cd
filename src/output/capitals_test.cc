#include "output/capitals.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(CapitalsTest, AccentedLettersWithACapitalInTheCodePage) {
  struct Case {
    std::uint8_t letter;
    std::uint8_t capital;
  } cases[] = {
      {'a', 'A'},  {'z', 'Z'},  {'A', 'A'},  {'1', '1'},
      {0x81, 0x9A},  // ü Ü
      {0x82, 0x90},  // é É
      {0x84, 0x8E},  // ä Ä
      {0x94, 0x99},  // ö Ö
      {0x86, 0x8F},  // å Å
      {0x91, 0x92},  // æ Æ
      {0xA4, 0xA5},  // ñ Ñ
      {0x87, 0x80},  // ç Ç
      {0x83, 0x83},  // â has no capital here
      {0xE1, 0xE1},  // ß stays
      {0x9A, 0x9A},  // already a capital
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437Capital(c.letter), c.capital) << int{c.letter};
  }
}

TEST(CapitalsTest, OnlyTheSurnameSpanChanges) {
  // "J\x81rgen M\x81LLER": the given name keeps its small ü.
  MarkedText name{"J\x81rgen M\x81LLER (1900-)", 7, 6};
  EXPECT_EQ(SurnameCapitals(name), "J\x81rgen M\x9ALLER (1900-)");
  EXPECT_EQ(SurnameCapitals(MarkedText{"abc", 0, 0}), "abc");
  // A span past the end is cut there.
  EXPECT_EQ(SurnameCapitals(MarkedText{"ab \x82", 3, 40}), "ab \x90");
  EXPECT_EQ(SurnameCapitals(MarkedText{"ab", 9, 2}), "ab");
}

}  // namespace
}  // namespace kinspan
