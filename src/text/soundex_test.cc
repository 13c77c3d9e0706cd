#include "text/soundex.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(SoundexTest, AmericanCodes) {
  struct Case {
    const char* name;
    const char* code;
  } cases[] = {
      {"Robert", "R163"},   {"Rupert", "R163"},   {"Ashcraft", "A261"},  // s and c across h
      {"Ashcroft", "A261"}, {"Tymczak", "T522"},  {"Pfister", "P236"},   // f as the first P
      {"Honeyman", "H555"}, {"Lee", "L000"},      {"Washington", "W252"}, {"Gutierrez", "G362"},
      {"Jackson", "J250"},  {"ASHCOMBE", "A251"}, {"o'Hara", "O600"},    {"van Buren", "V516"},
      {"\x90mile", "E540"},  // É folded to E
      {"", ""},             {"--- 12", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(AmericanSoundex(c.name), c.code) << c.name;
}

}  // namespace
}  // namespace kinspan
