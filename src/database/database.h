#ifndef KINSPAN_DATABASE_DATABASE_H_
#define KINSPAN_DATABASE_DATABASE_H_

#include <cstdint>
#include <memory>
#include <string>

#include "database/database_snapshot.h"
#include "database/family_form.h"
#include "host/file_system.h"
#include "host/result.h"

namespace kinspan {

// One database as every report, search and query reads it: its records
// decoded once into a form, and the record counts its headers held at
// that moment. Immutable once opened and cheap to copy, so the threads of
// a batch may share one.
struct Database {
  std::string directory;  // with its final separator, as the readers take it
  std::shared_ptr<const FamilyForm> form;
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  // How the three files looked when they were read (see ReopenDatabase).
  DatabaseSnapshot::Identities identities{};
  // Set when the records were read from a GEDCOM file instead: its path,
  // and how it looked then. `directory` is then the file's own, and the
  // identities above are unused.
  std::string gedcomFile;
  FileIdentity gedcomIdentity{};
};

// Opens the database in `directory` (with its final separator): its three
// files read whole once, at one moment, and decoded. On failure the
// reason is one line that names the directory:
//   not found  "D is not a directory"
//   not found  "D holds no PAF database: NAME2.DAT is missing"
//   failure    "D holds no readable PAF database: <why>", when a file
//              cannot be read, changed while it was read, or a header of
//              INDIV2.DAT or MARR2.DAT is missing or cut short.
Result<Database> OpenDatabase(FileSystem& files, const std::string& directory);

// Whether the files `opened` was read from look now as they did then:
// the same files, of the same sizes and times of last write. Looked at,
// not read; a look that fails counts as a change.
bool DatabaseUnchanged(FileSystem& files, const Database& opened);

// The database of `opened`'s directory as it is now: `opened` itself when
// none of its files has changed since it was read, else OpenDatabase's
// answer. A database read from a GEDCOM file is not read again here: a
// changed file fails, naming it (the shell reads it again).
Result<Database> ReopenDatabase(FileSystem& files, const Database& opened);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_DATABASE_H_
