#ifndef KINSPAN_DATABASE_DATABASE_H_
#define KINSPAN_DATABASE_DATABASE_H_

#include <cstdint>
#include <memory>
#include <string>

#include "database/database_snapshot.h"
#include "host/file_system.h"
#include "host/result.h"

namespace kinspan {

// One database as every report, search and query reads it: the snapshot
// of its three files and the record counts its headers held at that
// moment. Immutable once opened and cheap to copy, so the threads of a
// batch may share one. Whatever else is made once from the snapshot for
// all readers (records decoded in memory, say) belongs beside it here.
struct Database {
  std::string directory;  // with its final separator, as the readers take it
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
};

// Opens the database in `directory` (with its final separator). On
// failure the reason is one line that names the directory:
//   not found  "D is not a directory"
//   not found  "D holds no PAF database: NAME2.DAT is missing"
//   failure    "D holds no readable PAF database: <why>", when a file
//              cannot be read, changed while it was read, or a header of
//              INDIV2.DAT or MARR2.DAT is missing or cut short.
Result<Database> OpenDatabase(FileSystem& files, const std::string& directory);

// The file system that reads `database`: its three files from the
// snapshot, every other path from `files`.
inline SnapshotFileSystem DatabaseFiles(FileSystem& files, const Database& database) {
  return SnapshotFileSystem(files, database.snapshot);
}

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_DATABASE_H_
