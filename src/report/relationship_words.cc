/*
 * Turns a kinship into everyday words, and an index code back into a kinship. On the way to words,
 * the kind of section picks a base word, the generation or depth picks its prefix or the cousin's
 * degree and removal, and "half" is put in front last. On the way from a code, the text is
 * consumed from the left: lead, half mark, number, then either the cousin form or a run of g's
 * with a closing letter. The two directions share no state and meet only in the Kinship value.
 */
#include "report/relationship_words.h"

#include <array>
#include <charconv>

namespace kinspan {
namespace {

// "2nd", "3rd", "11th", "21st".
std::string Numeral(int n) {
  std::string suffix = "th";
  // 11 to 13 keep "th" in every hundred: 112 gives "112th", but 121 gives "121st".
  if (n % 100 < 11 || n % 100 > 13) {
    switch (n % 10) {
      case 1: suffix = "st"; break;
      case 2: suffix = "nd"; break;
      case 3: suffix = "rd"; break;
      default: break;
    }
  }
  return std::to_string(n) + suffix;
}

// "first" to "twentieth", then numerals.
std::string OrdinalWord(int n) {
  // The empty entry at 0 lets n serve as the index directly.
  static constexpr std::array<const char*, 21> kWords = {
      "",           "first",      "second",     "third",       "fourth",     "fifth",
      "sixth",      "seventh",    "eighth",     "ninth",       "tenth",      "eleventh",
      "twelfth",    "thirteenth", "fourteenth", "fifteenth",   "sixteenth",  "seventeenth",
      "eighteenth", "nineteenth", "twentieth"};
  if (n >= 1 && n <= 20) return kWords[static_cast<std::size_t>(n)];
  return Numeral(n);
}

// "once", "twice", "three times" to "twenty times", then "21 times".
std::string TimesWord(int n) {
  static constexpr std::array<const char*, 21> kWords = {
      "",         "once",      "twice",     "three",    "four",    "five",     "six",
      "seven",    "eight",     "nine",      "ten",      "eleven",  "twelve",   "thirteen",
      "fourteen", "fifteen",   "sixteen",   "seventeen", "eighteen", "nineteen", "twenty"};
  // "once" and "twice" are complete in themselves; the other words need "times" after them.
  if (n == 1 || n == 2) return kWords[static_cast<std::size_t>(n)];
  if (n >= 3 && n <= 20) return std::string(kWords[static_cast<std::size_t>(n)]) + " times";
  return std::to_string(n) + " times";
}

// The word for `steps` generations beyond the plain one: "", "grand",
// "great-grand", "2nd great-grand", ...
std::string GreatPrefix(int steps) {
  if (steps <= 0) return "";
  if (steps == 1) return "grand";
  if (steps == 2) return "great-grand";
  // The numeral counts the greats, one fewer than the steps: 3 steps give "2nd great-grand".
  return Numeral(steps - 1) + " great-grand";
}

// The prefix before the male, female or either word.
std::string Sexed(const std::string& prefix, char sex, const char* male, const char* female,
                  const char* either) {
  if (sex == 'M') return prefix + male;
  if (sex == 'F') return prefix + female;
  if (either != nullptr) return prefix + either;
  // The prefix is repeated so that each word stands complete, as in "grandaunt or granduncle".
  // RelationshipWords looks for this same " or " to split the two.
  return prefix + female + " or " + prefix + male;
}

std::string CousinWords(int generation, int depth) {
  // The degree comes out as the smaller of depth and generation - 1, the removal as their
  // difference. Generation 3 and depth 6 give older = -4, hence degree 2 and removal 4: "second
  // cousin four times removed".
  const int older = generation - depth - 1;  // > 0: the cousin's line is older
  const int degree = older > 0 ? depth : generation - 1;
  const int removal = older > 0 ? older : -older;
  std::string words = OrdinalWord(degree) + " cousin";
  if (removal != 0) words += " " + TimesWord(removal) + " removed";
  return words;
}

// The amount subtracted sets where the plain word falls: father and son at generation 1, uncle at
// generation 2, nephew at depth 1.
std::string FullWords(const Kinship& k) {
  switch (k.kind) {
    case SectionKind::Descendants:
      return Sexed(GreatPrefix(k.generation - 1), k.sex, "son", "daughter", "child");
    case SectionKind::Ancestors:
      return Sexed(GreatPrefix(k.generation - 1), k.sex, "father", "mother", "parent");
    case SectionKind::Collaterals:
      if (k.generation <= 1) return Sexed("", k.sex, "brother", "sister", "sibling");
      return Sexed(GreatPrefix(k.generation - 2), k.sex, "uncle", "aunt", nullptr);
    case SectionKind::CollateralDescendants:
      // From generation 2 on, a collateral's descendants are cousins; below that they are nieces
      // and nephews, told apart by depth alone.
      if (k.generation >= 2) return CousinWords(k.generation, k.depth);
      return Sexed(GreatPrefix(k.depth - 1), k.sex, "nephew", "niece", nullptr);
  }
  return "";
}

// Reads the whole number at the front of `text` and moves past it; 0 when
// there is none, -1 for a number that names nothing (0, or too large).
int TakeNumber(std::string_view& text) {
  int n = 0;
  // Digits must come first: a leading blank or plus sign counts as no number, while a minus sign
  // is read and then refused as negative. On either failure `text` stays where it was.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error == std::errc::invalid_argument) return 0;
  if (error != std::errc{} || n <= 0) return -1;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return n;
}

// The kinships whose code is a run of g's and one letter ("ggf", "2gu", "n").
std::optional<Kinship> GreatKinship(int number, std::string_view rest) {
  // Guards the back() below, which needs at least one character; a code with nothing after its
  // number ends here.
  if (rest.empty()) return std::nullopt;
  const char letter = rest.back();
  const std::string_view gs = rest.substr(0, rest.size() - 1);
  if (gs.find_first_not_of('g') != std::string_view::npos) return std::nullopt;
  const int steps = static_cast<int>(gs.size());
  if (number < 0) return std::nullopt;
  Kinship k;
  switch (letter) {
    case 'c':  // the number is the generation
    case 'n':
      // A number is accepted only with exactly two g's and from 4 up, because the smaller
      // generations are spelled out: "ggc" is already 3. So "4ggc" gives generation 4, and "5gc"
      // is refused.
      if (steps > 2 || (number != 0 && (steps != 2 || number < 4))) return std::nullopt;
      k.kind = letter == 'c' ? SectionKind::Descendants : SectionKind::CollateralDescendants;
      if (letter == 'c') {
        k.generation = number != 0 ? number : steps + 1;
      } else {
        k.depth = number != 0 ? number : steps + 1;
      }
      return k;
    case 'f':
    case 'm':  // the number is the generation less two
      // "ggf" is generation 3, so numbering starts with "2ggf" for generation 4, and "1ggf" is
      // refused.
      if (steps > 2 || (number != 0 && (steps != 2 || number < 2))) return std::nullopt;
      k.kind = SectionKind::Ancestors;
      k.generation = number != 0 ? number + 2 : steps + 1;
      k.sex = letter == 'f' ? 'M' : 'F';
      return k;
    case 'u':
    case 'a':
      // Here numbers go with a single g: "u" is generation 2, "gu" 3 and "2gu" 4.
      if (steps > 1 || (number != 0 && (steps != 1 || number < 2))) return std::nullopt;
      k.kind = SectionKind::Collaterals;
      k.generation = number != 0 ? number + 2 : steps + 2;
      k.sex = letter == 'u' ? 'M' : 'F';
      return k;
    case 'b':
    case 's':
      // Siblings have no grand or numbered form; the generation keeps its default of 1.
      if (steps != 0 || number != 0) return std::nullopt;
      k.kind = SectionKind::Collaterals;
      k.sex = letter == 'b' ? 'M' : 'F';
      return k;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string RelationshipWords(const Kinship& kinship) {
  std::string words = FullWords(kinship);
  const bool collateral = kinship.kind == SectionKind::Collaterals ||
                          kinship.kind == SectionKind::CollateralDescendants;
  if (!kinship.half || !collateral) return words;
  // One word takes a hyphen, as "half-sister"; more a blank, as "half
  // first cousin". Each of two words for an unknown sex is half.
  auto half = [](const std::string& one) {
    // The test is for a blank, not for length: "great-granduncle" takes the hyphen, "2nd
    // great-grandaunt" the blank.
    return (one.find(' ') == std::string::npos ? "half-" : "half ") + one;
  };
  constexpr std::string_view kOr = " or ";
  // Has to come before the plain case: the blanks around "or" would otherwise turn "niece or
  // nephew" into "half niece or nephew" instead of "half-niece or half-nephew".
  if (const std::size_t or_at = words.find(kOr); or_at != std::string::npos) {
    return half(words.substr(0, or_at)) + std::string(kOr) + half(words.substr(or_at + kOr.size()));
  }
  return half(words);
}

std::optional<Kinship> KinshipOfCode(std::string_view code) {
  constexpr std::string_view kLead = " - ";
  if (!code.starts_with(kLead)) return std::nullopt;
  code.remove_prefix(kLead.size());
  const bool half = code.starts_with('h');
  if (half) code.remove_prefix(1);
  const int number = TakeNumber(code);
  if (number < 0) return std::nullopt;
  std::optional<Kinship> kinship;
  // The number has to be followed directly by the c. " - c" has no number and " - 4ggc" has g's
  // between, so both go on to GreatKinship as descendants.
  if (number > 0 && code.starts_with('c')) {
    // " - 2c", " - 2c3r": degree and removal.
    code.remove_prefix(1);
    int removal = 0;
    if (!code.empty()) {
      removal = TakeNumber(code);
      // Refuses a removal of 0, a missing number as in "1cr", and anything but a single r after
      // it.
      if (removal <= 0 || code != "r") return std::nullopt;
    }
    // " - 2c3r" gives generation 3 and depth 5, which CousinWords turns back into degree 2 and
    // removal 3.
    kinship = Kinship{SectionKind::CollateralDescendants, number + 1, number + removal, ' '};
  } else {
    kinship = GreatKinship(number, code);
  }
  if (!kinship) return std::nullopt;
  const bool collateral = kinship->kind == SectionKind::Collaterals ||
                          kinship->kind == SectionKind::CollateralDescendants;
  // Can be checked only now that the kind is known: " - hf" parses as a father up to here.
  if (half && !collateral) return std::nullopt;
  kinship->half = half;
  return kinship;
}

}  // namespace kinspan
