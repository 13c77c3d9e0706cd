#include "text/letter_fold.h"

#include <array>
#include <cstdint>

#include "text/ascii.h"

namespace kinspan {

namespace {

// Code page 437 0x80 to 0xA5, the block that holds its accented letters;
// 0 where the byte has no base letter.
constexpr std::array<char, 0xA6 - 0x80> kBaseLetters = {
    'C', 'u', 'e', 'a', 'a', 'a', 'a', 'c',  // 80 Ç ü é â ä à å ç
    'e', 'e', 'e', 'i', 'i', 'i', 'A', 'A',  // 88 ê ë è ï î ì Ä Å
    'E', 0,   0,   'o', 'o', 'o', 'u', 'u',  // 90 É æ Æ ô ö ò û ù
    'y', 'O', 'U', 0,   0,   0,   0,   0,    // 98 ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    'a', 'i', 'o', 'u', 'n', 'N',            // A0 á í ó ú ñ Ñ
};

}  // namespace

char FoldAccent(char cp437) {
  const auto byte = static_cast<std::uint8_t>(cp437);
  if (byte < 0x80 || byte >= 0x80 + kBaseLetters.size()) return cp437;
  const char base = kBaseLetters[byte - 0x80];
  return base == 0 ? cp437 : base;
}

std::string FoldForSearch(std::string_view cp437) {
  std::string folded;
  folded.reserve(cp437.size());
  for (char c : cp437) folded.push_back(AsciiLower(FoldAccent(c)));
  return folded;
}

}  // namespace kinspan
