#ifndef KINSPAN_SHELL_DATABASE_LOCATION_H_
#define KINSPAN_SHELL_DATABASE_LOCATION_H_

#include <cstdint>
#include <optional>
#include <string>

#include "database/database.h"
#include "host/file_system.h"
#include "import/import_warnings.h"
#include "shell/session.h"

namespace kinspan {

// Settles the database directory: the one from the command line (tried
// once), else the database location menu, until a directory holds a
// database or the user picks "Return to System". An accepted directory
// loads its KINSPN.CFG, if any, and its record counts into the settings.
// A path that names a regular file is read as a GEDCOM file instead (see
// OpenGedcomDatabase), and its directory is the database directory; its
// warnings, if any, are told on row 23 with the next menu.
// Returns the output location menu or the end of the program.
MainState RunDatabaseLocationMenu(Session& session);

enum class DatabaseVerdict {
  Accepted,
  NoDirectory,
  NoNameFile,
  Incomplete,
  Unfinished,
  UnreadableGedcom,  // a file named that cannot be read as a GEDCOM file
};

struct DatabaseCheck {
  DatabaseVerdict verdict = DatabaseVerdict::NoDirectory;
  // With Unfinished: why, and the command that finishes it; with
  // UnreadableGedcom: why the file cannot be read.
  std::string reason;
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  Database database;  // with Accepted: the database as it opened
};

// Whether `directory` (ending in a separator) holds a database that
// opens (see OpenDatabase), and its record counts. The directory and
// NAME2.DAT are looked for as DOS did, wildcards and all.
DatabaseCheck CheckDatabaseDirectory(FileSystem& files, const std::string& directory);

// Whether the regular file at `path` reads as a GEDCOM file; the
// database's warnings go to `warnings`.
DatabaseCheck CheckGedcomFile(FileSystem& files, const std::string& path, WarningLog* warnings);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_DATABASE_LOCATION_H_
