#ifndef KINSPAN_HOST_REAL_FILE_SYSTEM_H_
#define KINSPAN_HOST_REAL_FILE_SYSTEM_H_

#include <string>

#include "host/dos_path.h"
#include "host/file_system.h"
#include "host/name_matcher.h"

namespace kinspan {

// The host's own file system under DOS names (see MapDosPath): each
// component is taken as given when it exists, else as an entry whose name
// differs only in letter case, and a new entry is created under such a
// match or else with the name as given. A path that exists as given costs
// one system call. Failures name the path as the caller gave it.
class RealFileSystem : public FileSystem {
 public:
  // Drives from KINSPAN_DRIVE_<LETTER>, relative paths from the process's
  // working directory.
  RealFileSystem() : RealFileSystem(DriveMap::FromEnvironment()) {}
  explicit RealFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

  // The host path that a DOS path names: the existing entry it matches, or
  // where a new one would be created. Fails only for a drive that is not
  // there or a name that cannot be one.
  Status Resolve(const std::string& dosPath, std::string* hostPath);

  Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                std::string* bytes) override;
  Status ReadFile(const std::string& path, std::string* contents) override;
  // Writes a new file beside the old one and renames it over it, so a
  // failure leaves the old contents whole.
  Status WriteFile(const std::string& path, std::string_view contents) override;
  Status AppendFile(const std::string& path, std::string_view contents) override;
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override;
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override;
  Status Remove(const std::string& path) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status MakeDirectory(const std::string& path) override;
  Status RemoveDirectory(const std::string& path) override;
  // A new directory (mode 0700) under $TMPDIR or /tmp, named relative to
  // the working directory, which reaches it whatever the drives map to.
  Status MakeTemporaryDirectory(std::string* path) override;
  // flock(2) on the file, polled while another process holds it. The
  // holder removes the file before it lets go; a process that waited on
  // the removed file tries again on the new one.
  Status LockFile(const std::string& path, std::chrono::milliseconds patience,
                  std::unique_ptr<FileLock>* lock, bool* busy) override;
  // stat(2) through links; the directory by realpath(3).
  Status Identify(const std::string& path, FileIdentity* identity) override;
  EntryKind Stat(const std::string& path) override;
  Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>* entries) override;

  // How many times a directory has been read to match letter case.
  int directoryScans() const { return matcher_.scans(); }

 private:
  template <typename Attempt>
  Status Apply(const std::string& dosPath, bool creates, Attempt attempt);
  Status Target(const std::string& dosPath, std::string* hostPath);
  Status OpenFile(const std::string& dosPath, int flags, int* fd);

  DriveMap drives_;
  NameMatcher matcher_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_REAL_FILE_SYSTEM_H_
