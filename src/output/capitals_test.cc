#include "output/capitals.h"

#include <gtest/gtest.h>

#include "text/cp437.h"

namespace kinspan {
namespace {

// The capital Unicode gives a letter of Latin-1, which holds every
// letter with a capital that code page 437 has: none when there is none.
std::optional<char32_t> Latin1Capital(char32_t letter) {
  if (letter >= U'a' && letter <= U'z') return letter - U'a' + U'A';
  if (letter >= 0xE0 && letter <= 0xFE && letter != 0xF7) return letter - 0x20;
  return std::nullopt;
}

// Every byte: a small letter becomes the capital that Unicode gives it
// when code page 437 has that capital, and every other byte stays.
TEST(CapitalsTest, EverySmallLetterWithACapitalInTheCodePageAndNothingElse) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto letter = static_cast<std::uint8_t>(byte);
    std::uint8_t expected = letter;
    if (std::optional<char32_t> capital = Latin1Capital(Cp437ToUnicode(letter))) {
      expected = UnicodeToCp437(*capital).value_or(letter);
    }
    EXPECT_EQ(Cp437Capital(letter), expected) << byte;
  }
}

// What the report's name lines become: the surname's letters in
// capitals, accents kept; the given names and the years as they were.
TEST(CapitalsTest, TheSurnameOfANameLineGetsItsAccentedCapitals) {
  struct Case {
    MarkedText line;
    std::string shown;
  } cases[] = {
      {{"J\x81rgen M\x81LLER (1900-)", 7, 6}, "J\x81rgen M\x9ALLER (1900-)"},
      {{"\x82mile \x82MOND", 6, 5}, "\x82mile \x90MOND"},
      {{"In\x82s PE\xA4" "A Y GAR\x87ON", 5, 13}, "In\x82s PE\xA5" "A Y GAR\x80ON"},
      // Letters whose capitals code page 437 lacks stay small; \xE1 is sharp s.
      {{"Ida GR\x83" "CE STRA\xE1" "E", 4, 40}, "Ida GR\x83" "CE STRA\xE1" "E"},
      {{"\x91sa \x91GIR", 4, 4}, "\x91sa \x92GIR"},
      {{"abc", 0, 0}, "abc"},
      // A span past the end is cut there.
      {{"ab \x82", 3, 40}, "ab \x90"},
      {{"ab", 9, 2}, "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(SurnameCapitals(c.line), c.shown) << c.line.text;
}

}  // namespace
}  // namespace kinspan
