#ifndef KINSPAN_IMPORT_GEDCOM_IMPORT_H_
#define KINSPAN_IMPORT_GEDCOM_IMPORT_H_

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "host/status.h"
#include "import/charsets.h"
#include "import/import_warnings.h"
#include "import/imported_database.h"

namespace kinspan {

struct GedcomImport {
  Status status;  // on failure the records are empty; the warnings still hold
  Charset charset = Charset::Utf8;
  bool rinsFromXrefs = false;  // the @I<n>@ numbers became the RINs
  bool beyondLimits = false;   // the failure is more records than the limits allow
  GedcomRecords records;
  WarningLog warnings;
};

struct GedcomReadOptions {
  // The most individuals, families and distinct texts the reading takes;
  // a file with more fails, naming the count.
  std::int32_t maxRecords = std::numeric_limits<std::int32_t>::max();
  // Threads that read parts of a large file at once; 0 for one per
  // processor.
  int threads = 0;
  // A file is read in parts of about this size (but no more parts than
  // sixteen for each thread): each begins at a record, and all read together
  // as the whole file would.
  std::size_t partBytes = 512 << 10;
};

// A GEDCOM file read a range at a time, from several threads at once:
// `read` sets *bytes to the `length` bytes from `offset` (fewer at the
// end), kept in *buffer or elsewhere while the file is read.
struct GedcomFile {
  std::uint64_t size = 0;
  std::function<Status(std::uint64_t offset, std::size_t length, std::string* buffer,
                       std::string_view* bytes)>
      read;
};

// Reads a whole GEDCOM file into the database it describes. RINs are the
// file's @I<n>@ numbers when every individual has one, all different, the
// highest at most 32,767 (or, in a file of more individuals, at most twice
// their number); otherwise they follow the order of the file. Only the
// parts being read are held, not the whole file (a UTF-16 file excepted).
GedcomImport ReadGedcom(const GedcomFile& file, const GedcomReadOptions& options);
GedcomImport ReadGedcom(std::string_view fileBytes, const GedcomReadOptions& options);

// Where a GEDCOM file's bytes come from, piece by piece: sets *bytes to the
// next piece, empty at the end. A failure ends the import with its message.
using GedcomSource = std::function<Status(std::string* bytes)>;

// ReadGedcom of a file read piece by piece. A line longer than
// kMaxGedcomLineBytes ends the reading: nothing after it is asked for.
GedcomImport ReadGedcom(const GedcomSource& source, const GedcomReadOptions& options);

// ReadGedcom with the limits of a PAF database: kinspan-import's reading.
GedcomImport ImportGedcom(std::string_view fileBytes);
GedcomImport ImportGedcom(const GedcomSource& source);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_IMPORT_H_
