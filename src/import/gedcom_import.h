#ifndef KINSPAN_IMPORT_GEDCOM_IMPORT_H_
#define KINSPAN_IMPORT_GEDCOM_IMPORT_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "database/records.h"
#include "host/status.h"
#include "import/charsets.h"
#include "import/import_warnings.h"

namespace kinspan {

// Numbers of individuals, marriages and texts all run from 1 to this.
inline constexpr int kMaxRecordNumber = 32767;

using PlaceLevels = std::array<std::string, 4>;

struct ImportedEvent {
  StoredDate date{};  // four zero bytes: no date
  PlaceLevels place;
};

// One individual as the database will hold it: texts in CP437, at most
// 17 bytes each; links as RINs and marriage numbers, 0 for none.
struct ImportedPerson {
  bool deleted = false;  // no INDI record has this RIN
  std::string surname;
  std::array<std::string, 3> given;
  std::string title;
  char sex = ' ';  // 'M', 'F' or ' '
  ImportedEvent birth;
  ImportedEvent christening;
  ImportedEvent death;
  ImportedEvent burial;
  int nextSibling = 0;
  int firstMarriage = 0;
  int parentsMarriage = 0;
};

struct ImportedMarriage {
  int husband = 0;
  int wife = 0;
  int firstChild = 0;
  int husbandNextMarriage = 0;
  int wifeNextMarriage = 0;
};

struct ImportedDatabase {
  std::vector<ImportedPerson> people;       // people[rin - 1]
  std::vector<ImportedMarriage> marriages;  // marriages[number - 1]
  std::vector<std::string> texts;           // the distinct texts, sorted
  int individualCount = 0;                  // INDI records taken (no deleted ones)
};

struct GedcomImport {
  Status status;  // on failure nothing is to be written; the warnings still hold
  Charset charset = Charset::Utf8;
  bool rinsFromXrefs = false;  // the @I<n>@ numbers became the RINs
  ImportedDatabase database;
  WarningLog warnings;
};

// Reads a whole GEDCOM file into the database it describes.
GedcomImport ImportGedcom(std::string_view fileBytes);

// Where a GEDCOM file's bytes come from, piece by piece: sets *bytes to the
// next piece, empty at the end. A failure ends the import with its message.
using GedcomSource = std::function<Status(std::string* bytes)>;

// ImportGedcom of a file read piece by piece: only what the database takes
// from each record is kept, so the memory it needs is bounded by the
// database, not by the file. A line longer than kMaxGedcomLineBytes ends
// the import.
GedcomImport ImportGedcom(const GedcomSource& source);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_IMPORT_H_
