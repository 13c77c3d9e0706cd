/*
 * Feeds scripted keys to ReadDigits on an in-memory console and checks the result, the echo, the
 * bell and the keys used up.
 */
#include "shell/read_digits.h"

#include <gtest/gtest.h>

#include "host/memory_console.h"

namespace kinspan {
namespace {

TEST(ReadDigitsTest, EntriesAndTheirResults) {
  struct Case {
    std::vector<KeyCode> keys;
    std::string result;
    std::string echoed;
    int beeps;
  } cases[] = {
      {{'5', kKeyEnter}, "005", "5", 0},
      {{'1', '2', '0'}, "120", "120", 0},
      {{kKeyEnter}, "", "", 0},
      {{'2', 'x', kKeyBackspace, kKeyF1, '7', kKeyEnter}, "027", "27", 3},
  };
  // In the last case Backspace rings the bell like any other key and erases nothing, so the 2
  // stays and the result is "027".
  for (const auto& c : cases) {
    MemoryConsole console;
    for (KeyCode key : c.keys) console.PushKey(key);
    console.Locate(18, 50);
    EXPECT_EQ(ReadDigits(console), c.result);
    EXPECT_EQ(console.screen().Text(18, 50, 3), c.echoed + std::string(3 - c.echoed.size(), ' '));
    EXPECT_EQ(console.beeps(), c.beeps);
    EXPECT_TRUE(console.scriptEmpty());
  }
}

TEST(ReadDigitsTest, TheThirdDigitEndsWithoutEnter) {
  MemoryConsole console;
  console.PushText("9995");
  EXPECT_EQ(ReadDigits(console), "999");
  // The 5 is left for the next reader.
  EXPECT_EQ(console.keysLeft(), 1u);
}

}  // namespace
}  // namespace kinspan
