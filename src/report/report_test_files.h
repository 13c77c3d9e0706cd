/*
 * Two wrappers that hold no files themselves and forward calls to file systems they are given,
 * deciding by the text of a normalized path. ReadOnlyFileSystem asks Protected before a change and
 * answers with Refuse where it matches, so the wrapped store stays as it was.
 * DatabaseApartFileSystem lets Pick choose between two file systems by file name, and sends
 * directory and lock calls to the second. Both keep references, so the wrapped file systems must
 * outlive them.
 */
#ifndef KINSPAN_REPORT_REPORT_TEST_FILES_H_
#define KINSPAN_REPORT_REPORT_TEST_FILES_H_

// Test only: file systems that stand for media the report cannot write.

#include <cerrno>
#include <string>

#include "host/file_system.h"
#include "host/memory_file_system.h"

namespace kinspan {

// A MemoryFileSystem seen through a write-protect: every change to a path
// under `readOnlyPrefix` fails as on read-only media; reads and the
// temporary directory (under C:\TEMP) work.
class ReadOnlyFileSystem : public FileSystem {
 public:
  // The prefix is normalized here once and each tested path in Protected, so that spellings which
  // normalize to the same text compare alike.
  ReadOnlyFileSystem(MemoryFileSystem& files, const std::string& readOnlyPrefix)
      : files_(files), prefix_(MemoryFileSystem::Normalize(readOnlyPrefix)) {}

  Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                std::string* bytes) override {
    return files_.ReadAt(path, offset, length, bytes);
  }
  Status ReadFile(const std::string& path, std::string* contents) override {
    return files_.ReadFile(path, contents);
  }
  Status WriteFile(const std::string& path, std::string_view contents) override {
    return Protected(path) ? Refuse(path) : files_.WriteFile(path, contents);
  }
  Status AppendFile(const std::string& path, std::string_view contents) override {
    return Protected(path) ? Refuse(path) : files_.AppendFile(path, contents);
  }
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override {
    return files_.OpenForReading(path, file);
  }
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    return Protected(path) ? Refuse(path) : files_.OpenForWriting(path, file);
  }
  Status Remove(const std::string& path) override {
    return Protected(path) ? Refuse(path) : files_.Remove(path);
  }
  Status Rename(const std::string& from, const std::string& to) override {
    // A rename changes both places, so either end under the prefix is enough to refuse it; when
    // both are, the error names the source.
    if (Protected(from)) return Refuse(from);
    return Protected(to) ? Refuse(to) : files_.Rename(from, to);
  }
  Status MakeDirectory(const std::string& path) override {
    return Protected(path) ? Refuse(path) : files_.MakeDirectory(path);
  }
  Status RemoveDirectory(const std::string& path) override {
    return Protected(path) ? Refuse(path) : files_.RemoveDirectory(path);
  }
  Status MakeTemporaryDirectory(std::string* path) override {
    // The new directory's name is not known before it is made, so an invented path under C:\TEMP
    // stands for it: the call is refused only when the prefix covers that path.
    if (Protected("C:\\TEMP\\X")) return Refuse("C:\\TEMP");
    return files_.MakeTemporaryDirectory(path);
  }
  Status LockFile(const std::string& path, std::chrono::milliseconds patience,
                  std::unique_ptr<FileLock>* lock, bool* busy) override {
    // A refusal with busy false tells a directory that takes no lock from one whose lock another
    // report holds: TakeReportLock then returns neither held nor busy, and OpenLockedWorkDirectory
    // turns to a temporary directory.
    if (!Protected(path)) return files_.LockFile(path, patience, lock, busy);
    *busy = false;
    return Refuse(path);
  }
  Status Identify(const std::string& path, FileIdentity* identity) override {
    return files_.Identify(path, identity);
  }
  EntryKind Stat(const std::string& path) override { return files_.Stat(path); }
  Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>* entries) override {
    return files_.ListDirectory(path, entries);
  }

 private:
  // Compares only the first prefix_.size() characters. A path shorter than the prefix is compared
  // whole and does not match; an empty prefix matches every path.
  bool Protected(const std::string& path) const {
    std::string key = MemoryFileSystem::Normalize(path);
    return key.compare(0, prefix_.size(), prefix_) == 0;
  }
  static Status Refuse(const std::string& path) { return Status::FromErrno(path, EROFS); }

  MemoryFileSystem& files_;
  std::string prefix_;
};

// Sends the database files to one file system and everything else (work
// files, KS.IDX, the report file) to another, so that a fault-injecting
// wrapper meets only the report's own files: the database readers carry
// on over a record they cannot read by design.
class DatabaseApartFileSystem : public FileSystem {
 public:
  DatabaseApartFileSystem(FileSystem& database, FileSystem& others)
      : database_(database), others_(others) {}

  Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                std::string* bytes) override {
    return Pick(path).ReadAt(path, offset, length, bytes);
  }
  Status ReadFile(const std::string& path, std::string* contents) override {
    return Pick(path).ReadFile(path, contents);
  }
  Status WriteFile(const std::string& path, std::string_view contents) override {
    return Pick(path).WriteFile(path, contents);
  }
  Status AppendFile(const std::string& path, std::string_view contents) override {
    return Pick(path).AppendFile(path, contents);
  }
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override {
    return Pick(path).OpenForReading(path, file);
  }
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    return Pick(path).OpenForWriting(path, file);
  }
  Status Remove(const std::string& path) override { return Pick(path).Remove(path); }
  Status Rename(const std::string& from, const std::string& to) override {
    // The source name alone picks the file system, and the whole rename happens there; the target
    // name is not looked at, even when it is that of a database file.
    return Pick(from).Rename(from, to);
  }
  // A directory path is not put through Pick: directories are made, removed and listed in others_
  // alone.
  Status MakeDirectory(const std::string& path) override { return others_.MakeDirectory(path); }
  Status RemoveDirectory(const std::string& path) override { return others_.RemoveDirectory(path); }
  Status MakeTemporaryDirectory(std::string* path) override {
    return others_.MakeTemporaryDirectory(path);
  }
  Status LockFile(const std::string& path, std::chrono::milliseconds patience,
                  std::unique_ptr<FileLock>* lock, bool* busy) override {
    return others_.LockFile(path, patience, lock, busy);
  }
  Status Identify(const std::string& path, FileIdentity* identity) override {
    return Pick(path).Identify(path, identity);
  }
  EntryKind Stat(const std::string& path) override { return Pick(path).Stat(path); }
  Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>* entries) override {
    return others_.ListDirectory(path, entries);
  }

 private:
  // Tests the end of the normalized path, with the separator as part of the suffix so that the
  // whole file name must match: C:\PAF\NAME2.DAT goes to database_, C:\PAF\OLDNAME2.DAT to
  // others_.
  FileSystem& Pick(const std::string& path) {
    std::string key = MemoryFileSystem::Normalize(path);
    for (const char* name : {"\\NAME2.DAT", "\\INDIV2.DAT", "\\MARR2.DAT"}) {
      std::string suffix = name;
      // The size test comes first because the subtraction is unsigned: with a key of 5 characters
      // and a suffix of 10 it would wrap round, and compare would throw std::out_of_range.
      if (key.size() >= suffix.size() &&
          key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return database_;
      }
    }
    return others_;
  }

  FileSystem& database_;
  FileSystem& others_;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_TEST_FILES_H_
