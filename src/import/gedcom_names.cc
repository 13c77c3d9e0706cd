/*
 * Cuts NAME and PLAC values into the fixed fields a record has room for. ParseGedcomName looks
 * first for slashes, then for a SURN, and otherwise takes everything as given names, which
 * SetGivenNames spreads over three slots. SplitPlace does the same for commas and four levels.
 * Both tidy what they store, and what exceeds the last slot is joined to it.
 */
#include "import/gedcom_names.h"

#include <vector>

#include "import/text_pool.h"

namespace kinspan {

namespace {

// Relies on TidyText leaving single blanks between words; a double one would give an empty word.
std::vector<std::string> SplitWords(std::string_view text) {
  std::vector<std::string> words;
  std::string tidy = TidyText(text);
  std::size_t start = 0;
  while (start < tidy.size()) {
    std::size_t end = tidy.find(' ', start);
    if (end == std::string::npos) end = tidy.size();
    words.push_back(tidy.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

// "A B C D" gives A, B and "C D".
void SetGivenNames(std::string_view text, NameParts* parts) {
  std::vector<std::string> words = SplitWords(text);
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::size_t slot = i < 2 ? i : 2;
    if (!parts->given[slot].empty()) parts->given[slot] += ' ';
    parts->given[slot] += words[i];
  }
}

std::string JoinNonEmpty(std::string_view a, std::string_view b) {
  std::string left = TidyText(a), right = TidyText(b);
  if (left.empty()) return right;
  if (right.empty()) return left;
  return left + " " + right;
}

}  // namespace

NameParts ParseGedcomName(const GedcomNameFields& fields) {
  NameParts parts;
  std::string_view value = fields.value;
  std::size_t slash = value.find('/');
  if (slash != std::string_view::npos) {
    std::size_t close = value.find('/', slash + 1);
    std::string_view before = value.substr(0, slash);
    // In "John /Smith/ Jr." the slashes are at 5 and 11, so the surname is 5 characters from 6.
    // Without a closing slash it runs to the end.
    std::string_view surname =
        value.substr(slash + 1, close == std::string_view::npos ? close : close - slash - 1);
    std::string_view after =
        close == std::string_view::npos ? std::string_view() : value.substr(close + 1);
    parts.surname = TidyText(surname);
    // The text after the surname is used up as given names, so it is emptied to keep it out of the
    // title.
    if (TidyText(before).empty() && !TidyText(after).empty()) {
      SetGivenNames(after, &parts);
      after = {};
    } else {
      SetGivenNames(before, &parts);
    }
    parts.title = TidyText(after);
  } else if (!TidyText(fields.surname).empty()) {
    parts.surname = TidyText(fields.surname);
    std::string given(fields.givenNames);
    if (TidyText(given).empty()) {
      // "John Smith" with SURN Smith: the given names are the rest.
      std::string whole = TidyText(value);
      // The size is tested first because the subtraction would wrap for a shorter name. "John
      // Smith" loses its last 5 characters; a surname that is not at the end stays among the given
      // names.
      if (whole.size() >= parts.surname.size() &&
          whole.compare(whole.size() - parts.surname.size(), std::string::npos, parts.surname) ==
              0) {
        whole.resize(whole.size() - parts.surname.size());
      }
      given = whole;
    }
    SetGivenNames(given, &parts);
  } else if (!TidyText(value).empty()) {
    SetGivenNames(value, &parts);
  } else {
    SetGivenNames(fields.givenNames, &parts);
  }
  if (parts.title.empty()) parts.title = JoinNonEmpty(fields.prefix, fields.suffix);
  return parts;
}

std::array<std::string, 4> SplitPlace(std::string_view place) {
  std::array<std::string, 4> levels;
  std::size_t level = 0;
  std::size_t start = 0;
  // Start may equal the size, so that an empty part after a last comma, or an empty place, still
  // counts as one.
  while (start <= place.size()) {
    std::size_t comma = place.find(',', start);
    if (comma == std::string_view::npos) comma = place.size();
    std::string part = TidyText(place.substr(start, comma - start));
    // An empty part holds its place in the first three levels; from the fourth on it is skipped.
    // "A,,B,C,D" gives A, "", B and "C, D".
    if (level < 3) {
      levels[level++] = part;
    } else if (!part.empty()) {
      if (!levels[3].empty()) levels[3] += ", ";
      levels[3] += part;
    }
    start = comma + 1;
  }
  return levels;
}

}  // namespace kinspan
