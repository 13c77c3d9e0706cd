#ifndef KINSPAN_IMPORT_IMPORT_JOB_H_
#define KINSPAN_IMPORT_IMPORT_JOB_H_

#include <functional>
#include <string>

#include "host/file_system.h"
#include "host/status.h"
#include "import/gedcom_import.h"

namespace kinspan {

struct ImportOptions {
  bool force = false;  // replace a database already in the directory
  // Asked while the GEDCOM is read and before the files are moved in: true
  // ends the import as a failure, with nothing left behind. Once the
  // moves have begun they are finished.
  std::function<bool()> stopRequested = nullptr;
};

struct ImportReport {
  Status status;
  std::string note;  // something left behind after a success, else ""
  GedcomImport gedcom;  // its records are let go once the PAF files are made
  // What the database written holds: INDI records read, RINs (deleted
  // ones included), marriages, distinct texts.
  std::int32_t individuals = 0;
  std::int32_t individualRecords = 0;
  std::int32_t marriages = 0;
  std::int32_t texts = 0;
};

// Reads the GEDCOM file and writes its PAF database into `directory`
// (created when missing). All three files are written into a fresh
// directory beside it first and moved into place only when all are
// whole; the old files of a replaced database are kept aside until the
// new ones are in, and put back if that fails. So the directory holds the
// old database or the new one, never a mixture and never a cut file. An
// existing database is left alone unless `options.force`.
ImportReport ImportGedcomFile(FileSystem& files, const std::string& gedcomPath,
                              const std::string& directory, const ImportOptions& options);

// What the user reads after the import: the counts, the warnings by kind,
// and with `verbose` each warning with its line number.
std::string FormatImportSummary(const ImportReport& report, bool verbose);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_IMPORT_JOB_H_
