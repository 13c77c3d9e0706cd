/*
 * Turns the text of a GEDCOM date into a year with optional month and day and a qualifier, or
 * nothing when it cannot be read. ParseGedcomDate first removes a phrase in parentheses and a
 * calendar escape, splits the rest into capitalised words and lets the first word choose the
 * qualifier. ParseSimpleDate then reads a stretch of those words, given as a half-open range of
 * indexes.
 */
#include "import/gedcom_dates.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/ascii.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

// Commas separate words as blanks do, and runs of separators give no empty words. Everything is
// raised to capitals, so later comparisons need only one spelling.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(AsciiUpper(c));
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

// A word of one to `maxDigits` digits and nothing else.
std::optional<int> Digits(std::string_view word, std::size_t maxDigits) {
  std::optional<std::uint64_t> value = ParseStrictUnsigned(word, maxDigits, 9999);
  if (!value) return std::nullopt;
  return static_cast<int>(*value);
}

bool AllDigits(std::string_view word) {
  return !word.empty() && std::all_of(word.begin(), word.end(), IsAsciiDigit);
}

// JAN, January, SEPT ... as 1 to 12; 0 when the word is not a month.
int MonthNumber(std::string_view word) {
  static constexpr std::string_view kNames[] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
  if (!word.empty() && word.back() == '.') word.remove_suffix(1);
  // Two letters could mean several months: MA is March or May, JU June or July.
  if (word.size() < 3) return 0;
  for (int i = 0; i < 12; ++i) {
    // Any beginning of a name will do, so "MAR." loses its point and gives 3, while a word longer
    // than the name does not match.
    if (kNames[i].starts_with(word)) return i + 1;
  }
  if (word == "SEPT") return 9;
  return 0;
}

// A year: "1850", "1750/51" (dual: the first), "1456-1457" (either: the
// first).
std::optional<int> ParseYear(std::string_view word) {
  std::size_t split = word.find_first_of("/-");
  std::string_view first = word.substr(0, split);
  std::optional<int> year = Digits(first, 4);
  if (!year) return std::nullopt;
  // The second half must be digits but is otherwise ignored: "1750/51" gives 1750.
  if (split != std::string_view::npos && !AllDigits(word.substr(split + 1))) return std::nullopt;
  if (*year < 1 || *year > 4095) return std::nullopt;
  return year;
}

// The month must be 1 to 12, as it indexes the table; callers check it first.
int DaysIn(int month) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return kDays[month - 1];
}

// "1850-01-12", as some programs write it.
std::optional<DateParts> ParseIsoDate(std::string_view word) {
  // The fixed length and dashes make the cuts below fall inside the word.
  if (word.size() != 10 || word[4] != '-' || word[7] != '-') return std::nullopt;
  std::string_view y = word.substr(0, 4), m = word.substr(5, 2), d = word.substr(8, 2);
  std::optional<int> year = Digits(y, 4), month = Digits(m, 2), day = Digits(d, 2);
  if (!year || !month || !day) return std::nullopt;
  DateParts date{*year, *month, *day, DateQualifier::Plain};
  if (date.year < 1 || date.year > 4095 || date.month < 1 || date.month > 12 || date.day < 1 ||
      date.day > DaysIn(date.month)) {
    return std::nullopt;
  }
  return date;
}

// [day] [month] year, nothing else.
std::optional<DateParts> ParseSimpleDate(const std::vector<std::string>& words, std::size_t begin,
                                         std::size_t end) {
  // The range may be empty, which gives nothing, but begin must not exceed end or the unsigned
  // count wraps.
  std::size_t count = end - begin;
  if (count == 1) {
    if (auto iso = ParseIsoDate(words[begin])) return iso;
  }
  if (count < 1 || count > 3) return std::nullopt;
  DateParts date;
  auto year = ParseYear(words[end - 1]);
  if (!year) return std::nullopt;
  date.year = *year;
  // Words are read from the end, as the year is the one part that must be there: "MAR 1901" has a
  // month but no day.
  if (count >= 2) {
    date.month = MonthNumber(words[end - 2]);
    if (date.month == 0) return std::nullopt;
  }
  if (count == 3) {
    std::optional<int> day = Digits(words[begin], 2);
    if (!day) return std::nullopt;
    date.day = *day;
    if (date.day < 1 || date.day > DaysIn(date.month)) return std::nullopt;
  }
  return date;
}

std::optional<DateParts> Qualified(std::optional<DateParts> date, DateQualifier qualifier) {
  if (date) date->qualifier = qualifier;
  return date;
}

// Gives the number of words when there is no match, which callers can use directly as the end of a
// range.
std::size_t Find(const std::vector<std::string>& words, std::string_view word) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == word) return i;
  }
  return words.size();
}

// Takes off a calendar escape; false for a calendar that is not stored.
bool StripCalendar(std::string* text) {
  // "@#DJULIAN@ 5 MAR 1700" leaves " 5 MAR 1700"; the numbers are not converted between calendars.
  // An escape that is never closed is refused.
  std::size_t at = text->find("@#D");
  if (at == std::string::npos) return true;
  std::size_t end = text->find('@', at + 3);
  if (end == std::string::npos) return false;
  const std::string calendar = UpperCase(text->substr(at + 3, end - at - 3));
  if (calendar != "GREGORIAN" && calendar != "JULIAN") return false;
  text->erase(at, end + 1 - at);
  return true;
}

}  // namespace

std::optional<DateParts> ParseGedcomDate(std::string_view text) {
  std::string plain(text);
  // An INT date carries its reading in parentheses: drop the phrase.
  if (std::size_t paren = plain.find('('); paren != std::string::npos) plain.erase(paren);
  // Done before splitting into words, as a calendar's name may contain a blank.
  if (!StripCalendar(&plain)) return std::nullopt;
  std::vector<std::string> words = Words(plain);
  if (words.empty()) return std::nullopt;
  // Refused here because years start at 1 and have no sign to mark the era.
  if (words.back() == "B.C." || words.back() == "BC" || words.back() == "BCE") return std::nullopt;

  const std::string& first = words[0];
  std::size_t n = words.size();
  if (first == "INT") return ParseSimpleDate(words, 1, n);
  if (first == "ABT" || first == "ABT." || first == "ABOUT" || first == "EST" || first == "EST." ||
      first == "CAL" || first == "CAL." || first == "CIRCA" || first == "CA" || first == "CA." ||
      first == "C.") {
    return Qualified(ParseSimpleDate(words, 1, n), DateQualifier::About);
  }
  if (first == "BEF" || first == "BEF." || first == "BEFORE") {
    return Qualified(ParseSimpleDate(words, 1, n), DateQualifier::Before);
  }
  if (first == "AFT" || first == "AFT." || first == "AFTER") {
    return Qualified(ParseSimpleDate(words, 1, n), DateQualifier::After);
  }
  if (first == "TO") return Qualified(ParseSimpleDate(words, 1, n), DateQualifier::Before);
  if (first == "BET" || first == "BET." || first == "BETWEEN" || first == "FROM") {
    std::size_t second = Find(words, first == "FROM" ? "TO" : "AND");
    // Covers "BET 1850 - 1860", where the dash is a word of its own. In "BET 1850-1860" it is not,
    // and ParseYear takes the first year.
    if (second == n && first != "FROM") second = Find(words, "-");
    auto start = ParseSimpleDate(words, 1, second);
    // Only one end is kept, by preference the start: "BET 1850 AND 1860" becomes after 1850.
    if (start) return Qualified(start, DateQualifier::After);
    // With an unreadable start the end serves instead, as a date before it, provided a word
    // follows the separator.
    if (second + 1 < n)
      return Qualified(ParseSimpleDate(words, second + 1, n), DateQualifier::Before);
    return std::nullopt;
  }
  return ParseSimpleDate(words, 0, n);
}

}  // namespace kinspan
