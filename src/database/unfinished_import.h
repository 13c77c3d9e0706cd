#ifndef KINSPAN_DATABASE_UNFINISHED_IMPORT_H_
#define KINSPAN_DATABASE_UNFINISHED_IMPORT_H_

#include <string>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// The file an import writes into a database directory before it moves
// the first new file in, and removes after the last: while it stands the
// directory may hold new files beside old ones, or miss one.
inline constexpr char kImportMarkerFile[] = "KINSPAN.NEW";

// Ok unless `directory` (with its final separator) holds the marker of an
// import that has not finished; then a one-line reason that names the
// command that finishes it. Checked after the database is read, since an
// import that moved files during the read is seen by their identities.
Status CheckImportFinished(FileSystem& files, const std::string& directory);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_UNFINISHED_IMPORT_H_
