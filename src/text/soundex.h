#ifndef KINSPAN_TEXT_SOUNDEX_H_
#define KINSPAN_TEXT_SOUNDEX_H_

#include <string>
#include <string_view>

namespace kinspan {

// The American Soundex code of a name in code page 437: its first letter
// in capitals and three digits (Robert and Rupert R163, Ashcraft A261,
// Pfister P236). Accents are folded first and every byte that is not a
// letter a to z is passed over; "" when no letter is left. Letters with
// the same digit side by side count once, also across an h or a w, and
// the first letter counts among them; a vowel (a e i o u y) between two
// letters lets the same digit come again.
std::string AmericanSoundex(std::string_view cp437);

}  // namespace kinspan

#endif  // KINSPAN_TEXT_SOUNDEX_H_
