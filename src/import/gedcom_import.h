#ifndef KINSPAN_IMPORT_GEDCOM_IMPORT_H_
#define KINSPAN_IMPORT_GEDCOM_IMPORT_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"
#include "import/charsets.h"
#include "import/import_warnings.h"
#include "import/imported_database.h"

namespace kinspan {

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
