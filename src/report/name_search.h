#ifndef KINSPAN_REPORT_NAME_SEARCH_H_
#define KINSPAN_REPORT_NAME_SEARCH_H_

#include <string>
#include <string_view>
#include <vector>

#include "database/names.h"

namespace kinspan {

// What a search for people by name looks for: the words of the text,
// folded (see FoldForSearch), and their Soundex codes when the surname
// may also match by sound.
struct NameQuery {
  std::vector<std::string> words;
  std::vector<std::string> soundex;  // one per word, when bySoundex
  bool bySoundex = false;
};

// The blank-separated words of `cp437`; no words when it holds only blanks.
NameQuery MakeNameQuery(std::string_view cp437, bool bySoundex);

enum class NameMatch {
  None,
  Partial,  // every word matched, but not the surname and every given name
  Full,     // the surname and every given name matched
};

// Whether every word of the query matches a different one of the names
// (the three given names, the surname, the title): a word matches a name
// when a word of the name starts with it, letter case and accents aside,
// or, by Soundex, when the word and the surname have the same code. Of the
// ways to match, the one that covers the surname and the given names best
// counts.
NameMatch MatchNames(const NameQuery& query, const NameTexts& names);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_NAME_SEARCH_H_
