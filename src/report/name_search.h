#ifndef KINSPAN_REPORT_NAME_SEARCH_H_
#define KINSPAN_REPORT_NAME_SEARCH_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/family_form.h"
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

// MatchNames for the people of one form, each distinct name folded once:
// every name of the form is matched against the query's words when the
// query is made, and a person's match is then found from the numbers of
// their names alone.
class FormNameQuery {
 public:
  FormNameQuery(const NameQuery& query, const FamilyForm& form);
  // MatchNames(query, names) for the names `record` is shown with: as
  // stored, or when `living` those LivingNames gives.
  NameMatch Match(const IndividualRecord& record, bool living) const;

 private:
  // Of one name: bit w set when word w of the query matches it.
  struct NameBits {
    std::uint32_t prefix = 0;   // the word begins a word of the name
    std::uint32_t soundex = 0;  // the word sounds as the name does, as a surname
    bool hasWords = false;      // the name has words once folded
  };
  NameBits BitsOf(std::string_view text) const;
  const NameBits& Bits(std::int32_t number) const;

  const NameQuery& query_;
  std::vector<NameBits> bits_;  // [n]: name n; [0] and the unheld: no words
  NameBits living_;             // "Living"
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_NAME_SEARCH_H_
