/*
 * Turns an individual's name numbers into text through the form, joins the texts into a
 * surname-first index name, and writes the individual's values to the console. ReadNameTexts
 * fetches and AppendIndexName joins; the other index-name functions wrap these two.
 * ShowIndividualSummary asks the form for each name directly, since each goes to a field of its
 * own.
 */
#include "database/names.h"

#include "database/dates.h"
#include "text/ascii.h"
#include "tui/message_row.h"

namespace kinspan {
namespace {

// The four place levels: 1 and 2 on `row`, 3 and 4 on the row below, at
// columns 9 and 44.
void ShowPlaces(Console& console, const FamilyForm& form, int row, const PlaceNames& place) {
  static constexpr int kOffsets[4][2] = {{0, 9}, {0, 44}, {1, 9}, {1, 44}};
  for (int level = 0; level < 4; ++level) {
    // For birth places, row is 7, so the third level (index 2) lands on row 8, column 9. An empty
    // level leaves the positions of the others unchanged.
    console.Locate(row + kOffsets[level][0], kOffsets[level][1]);
    console.Write(form.Name(place[level]));
  }
}

// Appends the surname in capitals by the a-to-z rule.
void AppendUpperCase(std::string_view text, std::string* out) {
  for (char c : text) out->push_back(AsciiUpper(c));
}

}  // namespace

NameTexts ReadNameTexts(const FamilyForm& form, const IndividualRecord& record) {
  NameTexts names;
  ReadNameTexts(form, record, &names);
  return names;
}

void ReadNameTexts(const FamilyForm& form, const IndividualRecord& record, NameTexts* names) {
  names->surname.assign(form.Name(record.surname));
  names->given1.assign(form.Name(record.given1));
  names->given2.assign(form.Name(record.given2));
  names->given3.assign(form.Name(record.given3));
  names->title.assign(form.Name(record.title));
  // Tests the number and not the text, so a title whose node is not held still counts.
  names->hasTitle = record.title != 0;
}

std::string IndexName(const NameTexts& names) {
  std::string name;
  AppendIndexName(names, &name);
  return name;
}

void AppendIndexName(const NameTexts& names, std::string* out) {
  // Marks where this name begins, so the trimming below cannot touch what the caller already had
  // in *out.
  const std::size_t start = out->size();
  AppendUpperCase(names.surname, out);
  // The comma stands alone here because a later given name brings its own blank: "SMITH," and
  // "Henry" make "SMITH, Henry".
  if (names.given1.empty()) {
    out->push_back(',');
  } else {
    out->append(", ").append(names.given1);
  }
  for (const std::string* given : {&names.given2, &names.given3}) {
    if (!given->empty()) out->append(" ").append(*given);
  }
  if (names.hasTitle) out->append(" ").append(names.title);
  // Removes the blank an empty title leaves. If *out held 5 characters and "SMITH, John " was
  // added, the trimmed name is 11 long and *out is cut to 16.
  const std::size_t kept = start + TrimTrailingBlanks(std::string_view(*out).substr(start)).size();
  out->resize(kept);
}

std::string FormatIndexName(const FamilyForm& form, const IndividualRecord& record) {
  return IndexName(ReadNameTexts(form, record));
}

void ShowIndividualSummary(Console& console, const FamilyForm& form, ColourPair colours,
                           const IndividualRecord& record) {
  SetColours(console, colours);
  auto show = [&](int row, int column, std::string_view text) {
    console.Locate(row, column);
    console.Write(text);
  };
  show(3, 10, form.Name(record.surname));
  show(3, 36, form.Name(record.given1));
  show(4, 9, form.Name(record.given2));
  show(4, 36, form.Name(record.given3));
  show(4, 61, form.Name(record.title));
  show(3, 59, std::string(1, record.sex));
  // Each event takes three rows, the year and then two of places: birth is on 6, 7 and 8. A year
  // that moves needs its places moved with it.
  show(6, 13, YearText(record.birthDate));
  ShowPlaces(console, form, 7, record.birthPlace);
  show(10, 19, YearText(record.christeningDate));
  ShowPlaces(console, form, 11, record.christeningPlace);
  show(14, 13, YearText(record.deathDate));
  ShowPlaces(console, form, 15, record.deathPlace);
  show(18, 14, YearText(record.burialDate));
  ShowPlaces(console, form, 19, record.burialPlace);
}

std::int32_t FindName(const FamilyForm& form, std::string_view wanted, Console& console) {
  const std::int32_t number = form.LookUpName(wanted);
  // A name that is found returns at once, with the console untouched.
  if (number != 0) return number;
  const ColourPair current = CurrentColours(console);
  ShowRowMessage(console, "Name not found in NAME2.DAT.  Hit <Enter>", {current, current, 0, 60});
  return 0;
}

}  // namespace kinspan
