#ifndef KINSPAN_SHELL_DATABASE_LOCATION_H_
#define KINSPAN_SHELL_DATABASE_LOCATION_H_

#include <cstdint>
#include <optional>
#include <string>

#include "database/database.h"
#include "host/file_system.h"
#include "shell/session.h"

namespace kinspan {

// Settles the database directory: the one from the command line (tried
// once), else the database location menu, until a directory holds a
// database or the user picks "Return to System". An accepted directory
// loads its KINSPN.CFG, if any, and its record counts into the settings.
// Returns the output location menu or the end of the program.
MainState RunDatabaseLocationMenu(Session& session);

enum class DatabaseVerdict { Accepted, NoDirectory, NoNameFile, Incomplete, Unfinished };

struct DatabaseCheck {
  DatabaseVerdict verdict = DatabaseVerdict::NoDirectory;
  std::string reason;  // with Unfinished: why, and the command that finishes it
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  Database database;  // with Accepted: the database as it opened
};

// Whether `directory` (ending in a separator) holds a database that
// opens (see OpenDatabase), and its record counts. The directory and
// NAME2.DAT are looked for as DOS did, wildcards and all.
DatabaseCheck CheckDatabaseDirectory(FileSystem& files, const std::string& directory);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_DATABASE_LOCATION_H_
