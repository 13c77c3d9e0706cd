#include "search/matching.h"

#include <memory>

#include "database/database.h"
#include "database/names.h"
#include "database/readers.h"
#include "tui/message_row.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

bool NameMatches(std::int16_t criterion, std::int16_t number) {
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

void SearchIndividual(Console& console, FileSystem& files, const std::string& directory,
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

  if (FillSearchForm(console, files, directory, criteria) == FormResult::Leave) {
    rin = -1;
    return;
  }
  WriteAt(console, 23, 1, normal, "Searching ...");
  console.Flush();

  // The database opened for every search, its header the one place that
  // says how many individuals there are. One that cannot be opened is
  // shown, and ends the search.
  const Result<Database> opened = OpenDatabase(files, directory);
  if (!opened.ok()) {
    ShowRowMessage(console, opened.status().message() + ".  Hit <Enter>",
                   {message, normal, kScreenColumns, kScreenColumns});
    rin = -1;
    return;
  }
  SnapshotFileSystem database = DatabaseFiles(files, opened.value());
  const std::int32_t count = opened.value().individualCount;
  for (std::int32_t r = 1; r <= count; ++r) {
    // A header that counts more records than the file holds ends the scan
    // at the file's end instead of offering empty records as matches.
    IndividualRecord individual;
    if (!TryReadIndividual(database, directory, r, &individual).ok()) return;
    record = individual;
    if (!MatchesCriteria(criteria, record)) continue;

    SetColours(console, normal);
    DrawSearchForm(console);
    ShowIndividualSummary(console, database, directory, normal, record);
    WriteAt(console, 23, 1, message,
            "RIN =" + NumberText(r) + " Is this the match? (Y/N)");
    SetColours(console, normal);
    if (AskYesNo(console)) {
      rin = r;
      return;
    }

    WriteAt(console, 23, 1, normal, std::string(46, ' '));
    WriteAt(console, 23, 1, message, "Continue with the search? (Y/N)");
    SetColours(console, normal);
    if (!AskYesNo(console)) {
      rin = -1;
      return;
    }
    console.Write(" Y");
  }
}

}  // namespace kinspan
