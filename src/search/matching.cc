#include "search/matching.h"

#include <memory>

#include "database/database.h"
#include "database/names.h"
#include "text/numbers.h"
#include "tui/message_row.h"

namespace kinspan {

namespace {

bool NameMatches(RecordNumber criterion, RecordNumber number) {
  return criterion == 0 || criterion == number;
}

bool DateMatches(const StoredDate& criterion, const StoredDate& date) {
  return criterion == StoredDate{} || criterion == date;
}

bool PlaceMatches(const PlaceNames& criterion, const PlaceNames& place) {
  for (std::size_t level = 0; level < place.size(); ++level) {
    if (!NameMatches(criterion[level], place[level])) return false;
  }
  return true;
}

// Waits for Y or N in either letter case; every other key, extended ones
// included, is ignored.
bool AskYesNo(Console& console) {
  for (;;) {
    KeyCode key = UpperCaseKey(console.WaitKey());
    if (key == 'Y') return true;
    if (key == 'N') return false;
  }
}

void WriteAt(Console& console, int row, int column, ColourPair colours,
             const std::string& text) {
  SetColours(console, colours);
  console.Locate(row, column);
  console.Write(text);
}

// Offers each match in RIN order, as SearchIndividual says; returns the
// RIN of the last record looked at, 0 for none.
std::int32_t ScanForMatch(Console& console, const FamilyForm& form, std::int32_t count,
                          const SearchCriteria& criteria, ColourPair normal, ColourPair message,
                          std::int32_t& rin) {
  std::int32_t last = 0;
  for (std::int32_t r = 1; r <= count; ++r) {
    // A header that counts more records than the file holds ends the scan
    // at the file's end instead of offering empty records as matches.
    if (!form.HoldsIndividual(r)) return last;
    last = r;
    const IndividualRecord& individual = form.Individual(r);
    if (!MatchesCriteria(criteria, individual)) continue;

    SetColours(console, normal);
    DrawSearchForm(console);
    ShowIndividualSummary(console, form, normal, individual);
    WriteAt(console, 23, 1, message, "RIN =" + NumberText(r) + " Is this the match? (Y/N)");
    SetColours(console, normal);
    if (AskYesNo(console)) {
      rin = r;
      return last;
    }

    WriteAt(console, 23, 1, normal, std::string(46, ' '));
    WriteAt(console, 23, 1, message, "Continue with the search? (Y/N)");
    SetColours(console, normal);
    if (!AskYesNo(console)) {
      rin = -1;
      return last;
    }
    console.Write(" Y");
  }
  return last;
}

}  // namespace

bool MatchesCriteria(const SearchCriteria& criteria, const IndividualRecord& record) {
  return NameMatches(criteria.surname, record.surname) &&
         NameMatches(criteria.given1, record.given1) &&
         NameMatches(criteria.given2, record.given2) &&
         NameMatches(criteria.given3, record.given3) &&
         NameMatches(criteria.title, record.title) &&
         (criteria.sex.empty() || criteria.sex[0] == record.sex) &&
         DateMatches(criteria.birthDate, record.birthDate) &&
         PlaceMatches(criteria.birthPlace, record.birthPlace) &&
         DateMatches(criteria.christeningDate, record.christeningDate) &&
         PlaceMatches(criteria.christeningPlace, record.christeningPlace) &&
         DateMatches(criteria.deathDate, record.deathDate) &&
         PlaceMatches(criteria.deathPlace, record.deathPlace) &&
         DateMatches(criteria.burialDate, record.burialDate) &&
         PlaceMatches(criteria.burialPlace, record.burialPlace);
}

void SearchIndividual(Console& console, FileSystem& files, const Database& database,
                      std::int32_t& rin, ColourPair normal, ColourPair message,
                      IndividualRecord& record) {
  SearchIndividual(
      console, [&files, &database] { return ReopenDatabase(files, database); }, database, rin,
      normal, message, record);
}

void SearchIndividual(Console& console, const DatabaseNow& current, const Database& database,
                      std::int32_t& rin, ColourPair normal, ColourPair message,
                      IndividualRecord& record) {
  SearchCriteria criteria;
  SetColours(console, normal);
  DrawSearchForm(console);
  WriteAt(console, 25, 1, message, "F1 - Search");
  WriteAt(console, 25, 15, message, "F2 - Quit");
  // Row 24 stays empty, so a short terminal shows the key line in its place.
  console.SetShortScreenLastRow(kScreenRows);
  SetColours(console, normal);

  if (FillSearchForm(console, *database.form, criteria) == FormResult::Leave) {
    rin = -1;
    return;
  }
  WriteAt(console, 23, 1, normal, "Searching ...");
  console.Flush();

  // The database as it is now, its header the one place that says how
  // many individuals there are. One that cannot be opened is shown, and
  // ends the search.
  const Result<Database> opened = current();
  if (!opened.ok()) {
    ShowRowMessage(console, opened.status().message() + ".  Hit <Enter>",
                   {message, normal, kScreenColumns, kScreenColumns});
    rin = -1;
    return;
  }
  const FamilyForm& form = *opened.value().form;
  const std::int32_t last =
      ScanForMatch(console, form, opened.value().individualCount, criteria, normal, message, rin);
  // The records are looked at where they lie; the last one is copied out.
  if (last > 0) record = form.Individual(last);
}

}  // namespace kinspan
