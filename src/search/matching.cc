#include "search/matching.h"

#include "database/names.h"
#include "database/readers.h"
#include "database/record_count.h"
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


// Waits until the key, a to z taken as capitals, is Y or N; every other
// key, extended ones included, is passed over.
bool AskYesNo(Console& console) {
  for (;;) {
    KeyCode key = UpperCaseKey(console.WaitKey());
    if (key == 'Y') return true;
    if (key == 'N') return false;
  }
}

void WriteAt(Console& console, int row, int column, int foreground, int background,
             const std::string& text) {
  console.SetColours(foreground, background);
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
                      std::int32_t& rin, int normalFg, int normalBg, int messageFg, int messageBg,
                      IndividualRecord& record) {
  SearchCriteria criteria;
  console.SetColours(normalFg, normalBg);
  DrawSearchForm(console);
  WriteAt(console, 25, 1, messageFg, messageBg, "F1 - Search");
  WriteAt(console, 25, 15, messageFg, messageBg, "F2 - Quit");
  console.SetColours(normalFg, normalBg);

  if (FillSearchForm(console, files, directory, criteria) == FormResult::Leave) {
    rin = -1;
    return;
  }
  WriteAt(console, 23, 1, normalFg, normalBg, "Searching ...");
  console.Flush();

  // Read again for every search: the header is the one place that says how
  // many individuals there are.
  const std::int32_t count = ReadRecordCount(files, directory, kIndividualFile).value_or(0);
  for (std::int32_t r = 1; r <= count; ++r) {
    // A header that counts more records than the file holds ends the scan
    // at the file's end instead of offering empty records as matches.
    IndividualRecord individual;
    if (!TryReadIndividual(files, directory, r, &individual).ok()) return;
    record = individual;
    if (!MatchesCriteria(criteria, record)) continue;

    console.SetColours(normalFg, normalBg);
    DrawSearchForm(console);
    ShowIndividualSummary(console, files, directory, normalFg, normalBg, record);
    WriteAt(console, 23, 1, messageFg, messageBg,
            "RIN =" + NumberText(r) + " Is this the match? (Y/N)");
    console.SetColours(normalFg, normalBg);
    if (AskYesNo(console)) {
      rin = r;
      return;
    }

    WriteAt(console, 23, 1, normalFg, normalBg, std::string(46, ' '));
    WriteAt(console, 23, 1, messageFg, messageBg, "Continue with the search? (Y/N)");
    console.SetColours(normalFg, normalBg);
    if (!AskYesNo(console)) {
      rin = -1;
      return;
    }
    console.Write(" Y");
  }
}

}  // namespace kinspan
