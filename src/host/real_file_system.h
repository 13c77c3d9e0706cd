#ifndef KINSPAN_HOST_REAL_FILE_SYSTEM_H_
#define KINSPAN_HOST_REAL_FILE_SYSTEM_H_

#include <sys/stat.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos_path.h"
#include "host/file_system.h"
#include "host/name_matcher.h"

namespace kinspan {

struct AsideFile;

// The identity of the file `st` describes (none when null) at the host
// path `hostPath`, whose directory is resolved (see FileIdentity).
FileIdentity HostFileIdentity(const struct stat* st, const std::string& hostPath);

// The host's own file system under DOS names (see MapDosPath): each
// component is taken as given when it exists, else as an entry whose name
// differs only in letter case, and a new entry is created under such a
// match or else with the name as given. A path that exists as given costs
// one system call. Failures name the path as the caller gave it. Safe to
// use from several threads at once: the kept listings are locked.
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
  // Writes a new file beside the old one, syncs it, renames it over the
  // old one and syncs the directory, so neither a failure nor a power cut
  // leaves the old contents cut. Where no new file can be made beside it,
  // the write fails. Through a link, the file it names is replaced; a
  // device or pipe is written as it is.
  Status WriteFile(const std::string& path, std::string_view contents) override;
  Status AppendFile(const std::string& path, std::string_view contents) override;
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override;
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override;
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override;
  // The check sees the open descriptor (fstat), so a link changed
  // between the look and the open cannot lead the writes elsewhere.
  Status OpenChecked(const std::string& path, WriteMode mode, const WriteCheck& check,
                     std::unique_ptr<OutputFile>* file) override;
  // The new file is made, checked against and renamed within one open
  // directory, so the entry the check saw is the one replaced. Synced
  // like WriteFile; the new file has the mode of a plain file it replaces.
  Status ReplaceChecked(const std::string& path, std::string_view contents,
                        const WriteCheck& check) override;
  // As ReplaceChecked, written as the bytes come: a file descriptor of
  // its own beside the entry, which a signal ending the program removes.
  Status OpenReplacing(const std::string& path, const WriteCheck& check,
                       std::unique_ptr<OutputFile>* file) override;
  Status Remove(const std::string& path) override;
  // Syncs the file before the rename and its directories after it, so a
  // file written aside and renamed into place survives a power cut.
  Status Rename(const std::string& from, const std::string& to) override;
  Status MakeDirectory(const std::string& path) override;
  Status RemoveDirectory(const std::string& path) override;
  // stat(2) through links; the directory by realpath(3).
  Status Identify(const std::string& path, FileIdentity* identity) override;
  EntryKind Stat(const std::string& path) override;
  Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>* entries) override;

  // How many times a directory has been read to match letter case.
  int directoryScans() const {
    std::lock_guard lock(matcherMutex_);
    return matcher_.scans();
  }

  // The call that puts an open file's or directory's changes on the disk,
  // fsync(2) unless a test watches or fails it; 0 or -1 with errno.
  using SyncFunction = int (*)(int fd);
  void SetSync(SyncFunction sync) { sync_ = sync; }

 private:
  template <typename Attempt>
  Status Apply(const std::string& dosPath, bool creates, Attempt attempt);
  Status Target(const std::string& dosPath, std::string* hostPath);
  // With O_CREAT, *created tells whether the open made the file.
  Status OpenFile(const std::string& dosPath, int flags, int* fd, std::string* hostPath = nullptr,
                  bool* created = nullptr);
  friend class ReplacingOutputFile;
  Status CommitAside(AsideFile& aside, const WriteCheck& check);
  static void DropAside(AsideFile& aside);
  template <typename Change>
  bool ChangeEntries(const std::string& directory, const std::vector<std::string>& added,
                     const std::vector<std::string>& removed, Change change);
  bool RenameEntry(const std::string& fromHost, const std::string& toHost);
  int WriteAside(const std::string& host, const struct stat* old, std::string_view contents);
  int SyncDescriptor(int fd);
  int SyncPath(const std::string& hostPath, int flags);

  // What Match found before for `given`, or "".
  std::string Remembered(const std::string& given);

  DriveMap drives_;
  mutable std::mutex matcherMutex_;  // guards matcher_
  NameMatcher matcher_;
  SyncFunction sync_ = nullptr;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_REAL_FILE_SYSTEM_H_
