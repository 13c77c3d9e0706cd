#ifndef KINSPAN_TEXT_LETTER_FOLD_H_
#define KINSPAN_TEXT_LETTER_FOLD_H_

#include <string>
#include <string_view>

namespace kinspan {

// The base letter of a code page 437 letter with an accent (é gives e,
// Ç gives C, ÿ gives y), in its own case. Every other byte, letters with
// no base letter (æ, ß, ƒ) included, stays as it is.
char FoldAccent(char cp437);

// The text as a search compares it: accents folded, then the letters a to
// z in lower case. "Renée" and "RENEE" fold alike.
std::string FoldForSearch(std::string_view cp437);

}  // namespace kinspan

#endif  // KINSPAN_TEXT_LETTER_FOLD_H_
