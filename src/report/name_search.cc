/*
 * Matches the words of a query against a person's names by trying each way of giving the words to
 * different names and keeping the one that covers the most required names. Two routes give the
 * same answer: MatchNames folds a person's texts on each call, while FormNameQuery turns each name
 * of a form into bits once, so that Match only looks numbers up. A change to which names take
 * part, which are required or how a word matches has to be made in both.
 */
#include "report/name_search.h"

#include <algorithm>
#include <cstdint>

#include "text/letter_fold.h"
#include "text/soundex.h"

namespace kinspan {

namespace {

// Runs of blanks give no empty words. That matters because every text starts with an empty word,
// so one in a query would match any name.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = text.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    // With no further blank, find gives npos, the largest value, so min picks the end of the text.
    const std::size_t end = std::min(text.find(' ', start), text.size());
    words.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// One of a person's names as the search compares it.
struct SearchName {
  std::vector<std::string> words;  // folded
  std::string soundex;             // the surname's, when matching by sound
  bool required = false;           // the surname or a given name
};

std::vector<SearchName> SearchNames(const NameTexts& names, bool bySoundex) {
  std::vector<SearchName> searched;
  auto add = [&searched](const std::string& text, bool required, std::string soundex) {
    std::vector<std::string> words = Words(FoldForSearch(text));
    // A name without words is left out altogether, so a missing second given name neither takes a
    // query word nor stops a match from being Full.
    if (words.empty()) return;
    searched.push_back({std::move(words), std::move(soundex), required});
  };
  add(names.given1, true, "");
  add(names.given2, true, "");
  add(names.given3, true, "");
  add(names.surname, true, bySoundex ? AmericanSoundex(names.surname) : "");
  if (names.hasTitle) add(names.title, false, "");
  return searched;
}

bool WordMatches(const NameQuery& query, std::size_t word, const SearchName& name) {
  for (const std::string& part : name.words) {
    if (part.starts_with(query.words[word])) return true;
  }
  // The empty test comes first because query.soundex has no entries unless the query was made by
  // Soundex.
  return !name.soundex.empty() && query.soundex[word] == name.soundex;
}

// The most required names covered by giving each word from `word` on a
// name of its own not in `used`; -1 when the words cannot all be given.
int BestCover(const NameQuery& query, const std::vector<SearchName>& names, std::size_t word,
              std::uint32_t used) {
  if (word == query.words.size()) {
    int covered = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      if ((used >> i & 1U) != 0 && names[i].required) ++covered;
    }
    return covered;
  }
  // Stays -1 when no free name takes this word, which makes the caller drop that branch. For "jo
  // john" against John Joseph Smith, giving "jo" to John leaves "john" without a name (-1), while
  // giving it to Joseph covers 2 of the 3 required names.
  int best = -1;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if ((used >> i & 1U) != 0 || !WordMatches(query, word, names[i])) continue;
    // `used` is passed by value, so nothing has to be undone before the next name is tried.
    best = std::max(best, BestCover(query, names, word + 1, used | 1U << i));
  }
  return best;
}

// BestCover on the names' bits: `matches[i]` has bit w set when word w
// matches name i.
int BestCoverOfBits(std::size_t words, const std::uint32_t* matches, const bool* required,
                    std::size_t names, std::size_t word, std::uint32_t used) {
  if (word == words) {
    int covered = 0;
    for (std::size_t i = 0; i < names; ++i) {
      if ((used >> i & 1U) != 0 && required[i]) ++covered;
    }
    return covered;
  }
  int best = -1;
  for (std::size_t i = 0; i < names; ++i) {
    // Match turns away queries with more words than names, so `word` stays below 5 and the shift
    // is within the 32 bits.
    if ((used >> i & 1U) != 0 || (matches[i] >> word & 1U) == 0) continue;
    best =
        std::max(best, BestCoverOfBits(words, matches, required, names, word + 1, used | 1U << i));
  }
  return best;
}

}  // namespace

NameQuery MakeNameQuery(std::string_view cp437, bool bySoundex) {
  NameQuery query;
  query.bySoundex = bySoundex;
  query.words = Words(FoldForSearch(cp437));
  if (bySoundex) {
    // One code per word, in the same order, because both vectors are read with the same word
    // index.
    for (const std::string& word : query.words) query.soundex.push_back(AmericanSoundex(word));
  }
  return query;
}

NameMatch MatchNames(const NameQuery& query, const NameTexts& names) {
  const std::vector<SearchName> searched = SearchNames(names, query.bySoundex);
  // Without the first test an empty query would cover 0 names and count as a match. More words
  // than names can never each have a name of their own.
  if (query.words.empty() || query.words.size() > searched.size()) return NameMatch::None;
  const int covered = BestCover(query, searched, 0, 0);
  if (covered < 0) return NameMatch::None;
  const auto required = std::count_if(searched.begin(), searched.end(),
                                      [](const SearchName& name) { return name.required; });
  // The title is in neither count: "rufus rev ashcombe" covers 2 of 2 and is Full, while "rev"
  // alone covers 0 of 2 and is Partial.
  return covered == required ? NameMatch::Full : NameMatch::Partial;
}

// The query is held by reference and must outlive this object. BitsOf already reads query_ while
// living_ is being initialized, so query_ has to stay declared before it.
FormNameQuery::FormNameQuery(const NameQuery& query, const FamilyForm& form)
    : query_(query), living_(BitsOf("Living")) {
  bits_.resize(static_cast<std::size_t>(form.namesHeld()) + 1);
  for (std::int32_t n = 1; n <= form.namesHeld(); ++n) {
    bits_[static_cast<std::size_t>(n)] = BitsOf(form.Name(n));
  }
}

FormNameQuery::NameBits FormNameQuery::BitsOf(std::string_view text) const {
  NameBits bits;
  const std::vector<std::string> words = Words(FoldForSearch(text));
  bits.hasWords = !words.empty();
  const std::string soundex = query_.bySoundex ? AmericanSoundex(text) : "";
  // The limit of 32 keeps the shifts defined. Words beyond it get no bits, but Match refuses such
  // long queries anyway.
  for (std::size_t w = 0; w < query_.words.size() && w < 32; ++w) {
    for (const std::string& part : words) {
      if (part.starts_with(query_.words[w])) bits.prefix |= 1U << w;
    }
    if (!soundex.empty() && query_.soundex[w] == soundex) bits.soundex |= 1U << w;
  }
  return bits;
}

// Number 0 and numbers outside the form give bits without words, which Match skips like an empty
// name.
const FormNameQuery::NameBits& FormNameQuery::Bits(std::int32_t number) const {
  static const NameBits kNone;
  return number >= 1 && static_cast<std::size_t>(number) < bits_.size()
             ? bits_[static_cast<std::size_t>(number)]
             : kNone;
}

NameMatch FormNameQuery::Match(const IndividualRecord& record, bool living) const {
  // The names in SearchNames' order: the given names, the surname (which
  // may match by sound), then the title, which is not required.
  std::uint32_t matches[5];
  bool required[5];
  std::size_t names = 0;
  auto add = [&](const NameBits& bits, bool isRequired, bool surname) {
    if (!bits.hasWords) return;
    // Names are packed from index 0, so only the first `names` entries of both arrays are set and
    // may be read.
    matches[names] = bits.prefix | (surname ? bits.soundex : 0);
    required[names] = isRequired;
    ++names;
  };
  // "Living" takes the place of all the given names and the title is dropped, so a hidden given
  // name cannot be found by searching for it.
  if (living) {
    add(living_, true, false);
  } else {
    add(Bits(record.given1), true, false);
    add(Bits(record.given2), true, false);
    add(Bits(record.given3), true, false);
  }
  add(Bits(record.surname), true, true);
  if (!living && record.title != 0) add(Bits(record.title), false, false);

  const std::size_t words = query_.words.size();
  if (words == 0 || words > names) return NameMatch::None;
  const int covered = BestCoverOfBits(words, matches, required, names, 0, 0);
  if (covered < 0) return NameMatch::None;
  const auto requiredCount = std::count(required, required + names, true);
  return covered == requiredCount ? NameMatch::Full : NameMatch::Partial;
}

}  // namespace kinspan
