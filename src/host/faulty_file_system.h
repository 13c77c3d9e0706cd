#ifndef KINSPAN_HOST_FAULTY_FILE_SYSTEM_H_
#define KINSPAN_HOST_FAULTY_FILE_SYSTEM_H_

#include <memory>
#include <string>

#include "host/file_system.h"

namespace kinspan {

// Wraps a file system and fails its Nth operation, counting from 1, so a
// test can meet an error at every step of a job in turn: run it with
// N = 1, 2, ... until a run meets no fault. Every call counts, the
// Write, ReadLine and Close of the files opened through it included. A
// failed operation does nothing (a failed Close still closes); a failed
// Stat answers None.
class FaultyFileSystem : public FileSystem {
 public:
  // failAt 0 never fails. With `persistent`, every operation from the
  // Nth on fails, as a disk that stays full.
  FaultyFileSystem(FileSystem& inner, int failAt, bool persistent = false);

  // Operations so far, and whether one of them was failed.
  int operations() const { return counter_->operations; }
  bool faulted() const { return counter_->faults > 0; }

  // Whether a status is this wrapper's doing.
  static bool IsInjected(const Status& status);

  Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                std::string* bytes) override;
  Status ReadFile(const std::string& path, std::string* contents) override;
  Status WriteFile(const std::string& path, std::string_view contents) override;
  Status AppendFile(const std::string& path, std::string_view contents) override;
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override;
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override;
  Status Remove(const std::string& path) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status MakeDirectory(const std::string& path) override;
  Status RemoveDirectory(const std::string& path) override;
  Status MakeTemporaryDirectory(std::string* path) override;
  Status LockFile(const std::string& path, std::chrono::milliseconds patience,
                  std::unique_ptr<FileLock>* lock, bool* busy) override;
  Status Identify(const std::string& path, FileIdentity* identity) override;
  EntryKind Stat(const std::string& path) override;
  Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>* entries) override;

  // Shared with the files opened through the wrapper, which may outlive it.
  struct Counter {
    int failAt = 0;
    bool persistent = false;
    int operations = 0;
    int faults = 0;
    // The fault for this operation, or Ok.
    Status Next(const std::string& path);
  };

 private:
  FileSystem& inner_;
  std::shared_ptr<Counter> counter_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_FAULTY_FILE_SYSTEM_H_
