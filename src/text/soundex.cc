#include "text/soundex.h"

#include "text/ascii.h"
#include "text/letter_fold.h"

namespace kinspan {

namespace {

// The digit of a lower-case letter; '0' for the vowels and y, which part
// letters, and ' ' for h and w, which do not.
char SoundexDigit(char letter) {
  //                              abcdefghijklmnopqrstuvwxyz
  static constexpr char kDigits[] = "0123012 02245501262301 202";
  return kDigits[letter - 'a'];
}

}  // namespace

std::string AmericanSoundex(std::string_view cp437) {
  std::string code;
  char last = 0;
  for (char c : FoldForSearch(cp437)) {
    if (c < 'a' || c > 'z') continue;
    const char digit = SoundexDigit(c);
    if (code.empty()) {
      code.push_back(AsciiUpper(c));
      last = digit;
      continue;
    }
    if (digit == ' ') continue;
    if (digit != '0' && digit != last) {
      code.push_back(digit);
      if (code.size() == 4) return code;
    }
    last = digit;
  }
  if (code.empty()) return code;
  code.resize(4, '0');
  return code;
}

}  // namespace kinspan
