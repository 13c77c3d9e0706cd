#ifndef KINSPAN_DATABASE_DATABASE_SNAPSHOT_H_
#define KINSPAN_DATABASE_DATABASE_SNAPSHOT_H_

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// Whether two looks at a file (see FileSystem::Identify) saw it in one
// state: the same file, of the same size and time of last write.
bool SameFileState(const FileIdentity& a, const FileIdentity& b);

// NAME2.DAT, INDIV2.DAT and MARR2.DAT of one directory, each read whole
// at one moment. Immutable once taken, so the threads of a batch may
// share one.
class DatabaseSnapshot {
 public:
  // Reads the three files of `directory` (the database directory with its
  // final separator, as the readers take it). A file that is not there is
  // kept as missing, and reads of it fail as they would on the files. Any
  // other failed read fails the whole snapshot with its reason, and so
  // does a file whose size or time of last write differ before and after
  // the three were read: a snapshot never mixes two states of a database.
  static Status Take(FileSystem& files, const std::string& directory,
                     std::shared_ptr<const DatabaseSnapshot>* snapshot);

  // One file as the snapshot holds it.
  struct File {
    std::string path;  // the directory and the file name, as the readers form it
    std::string bytes;
    Status missing;  // the failure a read of a file that was not there gave
  };

  const std::string& directory() const { return directory_; }
  // The file whose path is exactly `path`, or nullptr.
  const File* Find(const std::string& path) const;

  // How the three files looked when the snapshot was taken (NAME2.DAT,
  // INDIV2.DAT, MARR2.DAT).
  using Identities = std::array<FileIdentity, 3>;
  const Identities& identities() const { return identities_; }
  // Whether the files of `directory` look now as `taken` says, each the
  // same file of the same size and time of last write: looked at, not
  // read. A look that fails counts as a change.
  static bool Unchanged(FileSystem& files, const std::string& directory, const Identities& taken);

 private:
  std::string directory_;
  std::array<File, 3> files_;
  Identities identities_;
};

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_DATABASE_SNAPSHOT_H_
