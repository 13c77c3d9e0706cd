#ifndef KINSPAN_HOST_MEMORY_FILE_SYSTEM_H_
#define KINSPAN_HOST_MEMORY_FILE_SYSTEM_H_

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "host/file_system.h"

namespace kinspan {

// What was asked of a file, as the access log keeps it.
enum class FileAccess {
  kOpen,   // a call that opens it: ReadAt, ReadFile, WriteFile, AppendFile, OpenFor...
  kRead,   // ReadAt, ReadFile, and each line an InputFile of it gives
  kWrite,  // WriteFile, AppendFile, and each write to an OutputFile of it
};

struct FileAccessEntry {
  FileAccess access = FileAccess::kOpen;
  std::string path;  // as Normalize gives it
  bool operator==(const FileAccessEntry&) const = default;
};

// The in-memory twin of the host file system, with DOS rules: names match
// regardless of letter case, drive C: exists (its root is "C:\" and the
// working directory), other drives only after AddDrive. A file can only
// be created in a directory that exists. Every call, and every open file's,
// holds one lock, so any call may come from any thread. It logs the opens,
// reads and writes of each file, failed ones included, for tests to
// assert on; the test conveniences below are not logged.
class MemoryFileSystem : public FileSystem {
 public:
  MemoryFileSystem();
  MemoryFileSystem(MemoryFileSystem&&) = default;
  MemoryFileSystem& operator=(MemoryFileSystem&&) = default;

  void AddDrive(char letter);
  // Test conveniences: create the file (and its directories) at once.
  void Put(const std::string& path, std::string contents);
  // The contents, or "" with *found false when there is no such file.
  std::string Get(const std::string& path, bool* found = nullptr) const;
  bool Exists(const std::string& path) const;

  // Every open, read and write since the file system was made or the log
  // was last cleared, in order.
  std::vector<FileAccessEntry> AccessLog() const;
  // How many entries of the log are `access` to `path` (in any form that
  // names the same file).
  int CountAccesses(FileAccess access, const std::string& path) const;
  void ClearAccessLog();

  Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                std::string* bytes) override;
  Status ReadFile(const std::string& path, std::string* contents) override;
  Status WriteFile(const std::string& path, std::string_view contents) override;
  Status AppendFile(const std::string& path, std::string_view contents) override;
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override;
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override;
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override;
  Status Remove(const std::string& path) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status MakeDirectory(const std::string& path) override;
  Status RemoveDirectory(const std::string& path) override;
  // Device 1 and a number given to each file or directory when it is
  // made, kept when it is renamed.
  Status Identify(const std::string& path, FileIdentity* identity) override;
  EntryKind Stat(const std::string& path) override;
  Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>* entries) override;

  // The key under which a path is kept: "C:\DIR\FILE.EXT", upper case.
  static std::string Normalize(const std::string& path);

 private:
  friend class MemoryOutputFile;
  friend class MemoryInputFile;
  static std::uint64_t NextId();
  struct File {
    std::string name;  // last component as first created, for listings
    std::string contents;
    std::uint64_t id = NextId();
    std::uint64_t changed = NextId();  // renewed by every change of contents
  };
  struct Directory {
    std::string name;
    std::uint64_t id = NextId();
  };

  static std::string ParentOf(const std::string& key);
  static std::string LastComponent(const std::string& path);
  Status CheckParent(const std::string& key, const std::string& path) const;
  // Adds to the log; the lock is held.
  void Log(FileAccess access, const std::string& key);

  // Recursive, since a call may make another (OpenForWriting writes the
  // empty file); held by pointer so that the file system stays movable.
  std::unique_ptr<std::recursive_mutex> mutex_ = std::make_unique<std::recursive_mutex>();
  std::vector<FileAccessEntry> log_;
  int quiet_ = 0;  // see QuietInner
  std::set<char> drives_;
  std::map<std::string, File> files_;
  std::map<std::string, Directory> directories_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_MEMORY_FILE_SYSTEM_H_
