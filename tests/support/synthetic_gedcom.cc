/*
 * Writes a set of families as GEDCOM text in two passes. The first goes through the marriages and
 * notes for each person the marriage they were born to and those they are a spouse in; the second
 * writes the individuals, then the families. Both directions of each link thus come from the same
 * marriage list. People and marriages are numbered from 1, and 0 stands for nobody or none.
 */
#include "tests/support/synthetic_gedcom.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kinspan {

namespace {

constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 16> kPlaces = {
    "Eastmere, Tamsin County, New Hampshire, USA",
    "Marlow Hythe, Devonshire, England",
    "Lindqvarn, V\xC3\xA4rmland, Sweden",
    "Carrick Fell, Antrim, Ireland",
    "Saint-Aubin, Calvados, France",
    "Oberhausen, Rheinland, Germany",
    "Haverford, Pembrokeshire, Wales",
    "Millbrook, Ontario, Canada",
    "Greystone, Aberdeenshire, Scotland",
    "Port Ellis, Victoria, Australia",
    "Valdemoro, Madrid, Spain",
    "Zoutkamp, Groningen, Netherlands",
    "Brightwater, Nelson, New Zealand",
    "Kessington, Yorkshire, England",
    "Riverton, Wyoming, USA",
    "Dalby, Sk\xC3\xA5ne, Sweden"};

// A zero day or month is left out: year 1850, month 3, day 12 gives "12 MAR 1850", and a year
// alone gives "1850". The month must be 0 to 12, and the qualifier is not written.
std::string DateText(const DateParts& date) {
  std::string text;
  if (date.day != 0) text += std::to_string(date.day) + " ";
  if (date.month != 0) text += std::string(kMonths[static_cast<std::size_t>(date.month - 1)]) + " ";
  return text + std::to_string(date.year);
}

// Scatters neighbouring numbers over the table: 1 gives index 3 and 2 gives index 6. Only bits 7
// to 10 of the product count, so the width of size_t makes no difference. The 16 must match the
// size of kPlaces.
const char* PlaceOf(std::size_t number) { return kPlaces[(number * 2654435761u >> 7) % 16]; }

// Without a date the whole event is dropped, its place included.
void WriteEvent(const char* tag, const std::optional<DateParts>& date, const char* place,
                std::ostream& out) {
  if (!date) return;
  out << "1 " << tag << "\n2 DATE " << DateText(*date) << '\n';
  if (place != nullptr) out << "2 PLAC " << place << '\n';
}

void WriteHeader(std::ostream& out) {
  out << "0 HEAD\n1 SOUR KINSPAN\n2 NAME Kinspan synthetic tree\n1 GEDC\n2 VERS 5.5.1\n"
         "2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
}

}  // namespace

void WriteSyntheticGedcom(const PafFamilies& families, std::ostream& out) {
  const std::size_t people = families.people.size();
  // Both tables are indexed by RIN, so slot 0 stays unused. A child listed in two marriages would
  // keep the later one.
  std::vector<std::int32_t> parents(people + 1, 0);
  std::vector<std::vector<std::int32_t>> spouseIn(people + 1);
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    const PafMarriage& marriage = families.marriages[m];
    const auto number = static_cast<std::int32_t>(m + 1);
    for (std::int32_t child : marriage.children) parents[static_cast<std::size_t>(child)] = number;
    // Marriages are visited in order, so a person's FAMS lines come out in rising marriage number.
    if (marriage.husband != 0) spouseIn[static_cast<std::size_t>(marriage.husband)].push_back(number);
    if (marriage.wife != 0) spouseIn[static_cast<std::size_t>(marriage.wife)].push_back(number);
  }
  WriteHeader(out);
  for (std::size_t i = 0; i < people; ++i) {
    const PafPerson& person = families.people[i];
    const std::size_t rin = i + 1;
    out << "0 @I" << rin << "@ INDI\n1 NAME " << person.given1;
    if (!person.given2.empty()) out << ' ' << person.given2;
    out << " /" << person.surname << "/\n1 SEX " << person.sex << '\n';
    WriteEvent("BIRT", person.birth, PlaceOf(rin), out);
    WriteEvent("DEAT", person.death, nullptr, out);
    if (parents[rin] != 0) out << "1 FAMC @F" << parents[rin] << "@\n";
    for (std::int32_t marriage : spouseIn[rin]) out << "1 FAMS @F" << marriage << "@\n";
  }
  for (std::size_t m = 0; m < families.marriages.size(); ++m) {
    const PafMarriage& marriage = families.marriages[m];
    out << "0 @F" << m + 1 << "@ FAM\n";
    if (marriage.husband != 0) out << "1 HUSB @I" << marriage.husband << "@\n";
    if (marriage.wife != 0) out << "1 WIFE @I" << marriage.wife << "@\n";
    const PafPerson* husband =
        marriage.husband != 0 ? &families.people[static_cast<std::size_t>(marriage.husband - 1)]
                              : nullptr;
    if (husband != nullptr && husband->birth) {
      // There is no marriage date in the families, so a year is derived from the husband's birth
      // and the marriage's index: born 1504 with m = 10 gives 1504 + 22 + 1 = 1527. A marriage
      // without a husband, or whose husband has no birth date, gets no MARR event.
      std::optional<DateParts> married =
          DateParts{husband->birth->year + 22 + static_cast<int>(m % 9), 0, 0,
                    DateQualifier::Plain};
      WriteEvent("MARR", married, PlaceOf(m + 7), out);
    }
    for (std::int32_t child : marriage.children) out << "1 CHIL @I" << child << "@\n";
  }
  out << "0 TRLR\n";
}

}  // namespace kinspan
