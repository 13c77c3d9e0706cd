/*
 * Looks for the import marker in a directory and fails if it stands there.
 */
#include "database/unfinished_import.h"

namespace kinspan {

Status CheckImportFinished(FileSystem& files, const std::string& directory) {
  FileIdentity marker;
  if (Status status = files.Identify(directory + kImportMarkerFile, &marker); !status.ok()) {
    return status;
  }
  // An absent marker is a successful Identify with exists false, so the return above is for failed
  // lookups.
  if (!marker.exists) return Status::Ok();
  return Status::Failure(directory +
                         " holds a database that an import did not finish replacing; "
                         "kinspan-import --force finishes it");
}

}  // namespace kinspan
