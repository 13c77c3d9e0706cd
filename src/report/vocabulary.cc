/*
 * Turns a family relation, given as a section kind with a generation and a depth, into a printed
 * heading and a short code. SectionTitle and RelationCode switch on the same kinds and have to
 * stay in step, because the code repeats in letters and numbers what the title says in words.
 * Titles draw on word tables that are built on first use and then only read, the generation table
 * partly from the ordinal one. HalfTitle and HalfCode work on finished strings and know nothing of
 * the relation.
 */
#include "report/vocabulary.h"

#include <array>
#include <cstdint>

namespace kinspan {
namespace {

constexpr int kLastGeneration = 80;
constexpr int kLastOrdinal = 80;
constexpr int kLastRemoval = 20;

using Table = std::array<std::string, kLastGeneration + 1>;

Table BuildOrdinals() {
  static constexpr const char* kFirstTwenty[] = {
      "",           "First",       "Second",     "Third",      "Fourth",    "Fifth",
      "Sixth",      "Seventh",     "Eighth",     "Ninth",      "Tenth",     "Eleventh",
      "Twelvth",    "Thirteenth",  "Fourteenth", "Fifteenth",  "Sixteenth", "Seventeenth",
      "Eighteenth", "Ninteenth",   "Twentieth"};
  // Ends at 70 because 80 is round and comes from kRoundTens. Raising kLastOrdinal needs more
  // words here first: 81 would read kTens[8], past the end.
  static constexpr const char* kTens[] = {"",       "",      "Twenty", "Thirty", "Forty",
                                          "Fifty",  "Sixty", "Seventy"};
  static constexpr const char* kRoundTens[] = {"", "", "", "Thirtieth", "Fortieth", "Fiftieth",
                                               "Sixtieth", "Seventieth", "Eightieth"};
  Table table;
  for (int i = 0; i <= 20; ++i) table[i] = kFirstTwenty[i];
  for (int i = 21; i <= kLastOrdinal; ++i) {
    int tens = i / 10;
    // The unit word is one of entries 1 to 9, filled by the loop above: 47 gives "Forty" + "-" +
    // "Seventh".
    table[i] = i % 10 == 0 ? kRoundTens[tens] : std::string(kTens[tens]) + "-" + table[i % 10];
  }
  return table;
}

const Table& Ordinals() {
  static const Table table = BuildOrdinals();
  return table;
}

// A generation n is named by the ordinal of n - 2, but the table was
// typed with its own spellings of the round tens and stops at 51.
Table BuildGenerations() {
  // The strings start empty, so entries 0, 1 and 52 to 80, which nothing below assigns, stay "".
  Table table;
  table[2] = "Grand";
  table[3] = "Great Grand";
  for (int i = 4; i <= 21; ++i) table[i] = Ordinals()[i - 2] + " Great Grand";
  table[22] = "Twentieth Great Grand";
  table[32] = "Thirtith Great Grand";
  table[42] = "Fortith Great Grand";
  // The three "First" entries are written out because the loops below cannot make them: table[3]
  // carries no ordinal, so 23 would become "Twenty-Great Grand".
  table[23] = "Twenty-First Great Grand";
  table[33] = "Thirty-First Great Grand";
  table[43] = "Forty-First Great Grand";
  // Needs entries 4 to 11 from the first loop: 24 takes table[4], "Second Great Grand", and
  // becomes "Twenty-Second Great Grand".
  for (int i = 24; i <= 31; ++i) table[i] = "Twenty-" + table[i - 20];
  for (int i = 34; i <= 41; ++i) table[i] = "Thirty-" + table[i - 30];
  for (int i = 44; i <= 51; ++i) table[i] = "Forty-" + table[i - 40];
  return table;
}

const Table& Generations() {
  static const Table table = BuildGenerations();
  return table;
}

const std::array<std::string, kLastRemoval + 1>& Removals() {
  static const std::array<std::string, kLastRemoval + 1> table = {
      "",
      "Once",
      "Twice",
      "Three Times",
      "Four Times",
      "Five Times",
      "Six Times",
      "Seven Times",
      "Eight Times",
      "Nine Times",
      "Ten Times",
      "Eleven Times",
      "Twelve Times",
      "Thirteen Times",
      "Fourteen Times",
      "Fifteen Times",
      "Sixteen Times",
      "Seventeen Times",
      "Eighteen Times",
      "Ninteen Times",
      "Twenty Times"};
  return table;
}

std::string Digits(std::int64_t n) { return std::to_string(n); }

std::string EnglishSuffix(int n) {
  // The teens go before the last digit is looked at: 111 is "111th", while 121 falls through to
  // "121st".
  if (n % 100 >= 11 && n % 100 <= 13) return "th";
  switch (n % 10) {
    case 1: return "st";
    case 2: return "nd";
    case 3: return "rd";
    default: return "th";
  }
}

// The degree is the smaller of depth and generation - 1, the removal the distance between them.
// Generation 5, depth 1 gives r = 3, "First Cousins Three Times Removed"; generation 2, depth 3
// gives r = -2, "First Cousins Twice Removed".
std::string CousinTitle(int generation, int depth) {
  // r > 0: the cousin's generation is older than the starting individual's.
  std::int64_t r = std::int64_t{generation} - depth - 1;
  if (r == 0) return OrdinalName(depth) + " Cousins";
  int degree = r > 0 ? depth : generation - 1;
  int removal = static_cast<int>(r > 0 ? r : -r);
  return OrdinalName(degree) + " Cousins " + RemovalName(removal) + " Removed";
}

std::string CousinCode(int generation, int depth) {
  // The same sum as in CousinTitle, in 64 bits so that it cannot overflow; change both together.
  std::int64_t r = std::int64_t{generation} - depth - 1;
  if (r == 0) return " - " + Digits(depth) + "c";
  if (r > 0) return " - " + Digits(depth) + "c" + Digits(r) + "r";
  return " - " + Digits(generation - 1) + "c" + Digits(-r) + "r";
}

// " - c", " - gc", " - ggc", then the number before "ggc" (and likewise
// for the other letters).
std::string GreatCode(std::int64_t generation, std::int64_t number, std::string_view letter) {
  std::string code = " - ";
  if (generation <= 1) return code.append(letter);
  if (generation == 2) return code.append("g").append(letter);
  if (generation == 3) return code.append("gg").append(letter);
  return code.append(Digits(number)).append("gg").append(letter);
}

}  // namespace

std::string GenerationName(int index) {
  if (index < 0) return "";
  if (index <= kLastGeneration) return Generations()[index];
  // The ordinal may still come from its table: 81 gives "Seventy-Ninth Great Grand", and 83 is the
  // first to give digits, "81st Great Grand".
  return OrdinalName(index - 2) + " Great Grand";
}

std::string OrdinalName(int index) {
  if (index < 0) return "";
  if (index <= kLastOrdinal) return Ordinals()[index];
  return Digits(index) + EnglishSuffix(index);
}

std::string RemovalName(int index) {
  if (index < 0) return "";
  if (index <= kLastRemoval) return Removals()[index];
  return Digits(index) + " Times";
}

std::string SectionTitle(SectionKind kind, int generation, int depth) {
  switch (kind) {
    case SectionKind::Descendants:
      return GenerationName(generation) + "Children";
    case SectionKind::Ancestors:
      return GenerationName(generation) + "Parents";
    case SectionKind::Collaterals:
      if (generation <= 1) return "Siblings";
      // For generation 2 the name is empty and the title keeps its leading blank, which HalfTitle
      // strips.
      return GenerationName(generation - 1) + " Aunts and Uncles";
    case SectionKind::CollateralDescendants:
      if (generation >= 2) return CousinTitle(generation, depth);
      if (depth <= 1) return "Nieces and Nephews";
      return GenerationName(depth) + " Nieces and Nephews";
  }
  return "";
}

std::string RelationCode(SectionKind kind, int generation, int depth, Parent parent, char sex) {
  bool male = sex == 'M';
  switch (kind) {
    case SectionKind::Descendants:
      return GreatCode(generation, generation, "c");
    case SectionKind::Ancestors:
      // Ancestors count from generation - 2 where descendants pass the generation itself:
      // generation 4 is " - 2ggf" here but " - 4ggc" there.
      return GreatCode(generation, std::int64_t{generation} - 2,
                       parent == Parent::Father ? "f" : "m");
    case SectionKind::Collaterals: {
      if (generation <= 1) return male ? " - b" : " - s";
      std::string letter = male ? "u" : "a";
      if (generation == 2) return " - " + letter;
      if (generation == 3) return " - g" + letter;
      // Only one "g" follows the number, unlike in GreatCode, so generation 4 gives " - 2gu".
      return " - " + Digits(std::int64_t{generation} - 2) + "g" + letter;
    }
    case SectionKind::CollateralDescendants:
      if (generation >= 2) return CousinCode(generation, depth);
      return GreatCode(depth, depth, "n");
  }
  return "";
}

std::string HalfTitle(std::string_view title) {
  const std::size_t begin = title.find_first_not_of(' ');
  // A title that is empty or all blanks yields "Half " alone; substr would throw if it were given
  // npos.
  return "Half " + std::string(title.substr(begin == std::string_view::npos ? title.size() : begin));
}

std::string HalfCode(std::string_view code) {
  constexpr std::string_view kLead = " - ";
  if (!code.starts_with(kLead)) return std::string(code);
  return std::string(kLead) + "h" + std::string(code.substr(kLead.size()));
}

}  // namespace kinspan
