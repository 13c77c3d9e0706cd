#ifndef KINSPAN_TESTS_SUPPORT_REPORT_TEST_FILES_H_
#define KINSPAN_TESTS_SUPPORT_REPORT_TEST_FILES_H_

// File systems that stand for media the report cannot write.

#include <cerrno>
#include <string>

#include "host/forwarding_file_system.h"
#include "host/memory_file_system.h"

namespace kinspan {

// A MemoryFileSystem seen through a write-protect: every change to a path
// under `readOnlyPrefix` fails as on read-only media; reads work.
class ReadOnlyFileSystem : public ForwardingFileSystem {
 public:
  ReadOnlyFileSystem(MemoryFileSystem& files, const std::string& readOnlyPrefix)
      : ForwardingFileSystem(files), prefix_(MemoryFileSystem::Normalize(readOnlyPrefix)) {}

  Status WriteFile(const std::string& path, std::string_view contents) override {
    return Protected(path) ? Refuse(path) : ForwardingFileSystem::WriteFile(path, contents);
  }
  Status AppendFile(const std::string& path, std::string_view contents) override {
    return Protected(path) ? Refuse(path) : ForwardingFileSystem::AppendFile(path, contents);
  }
  Status OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    return Protected(path) ? Refuse(path) : ForwardingFileSystem::OpenForWriting(path, file);
  }
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    return Protected(path) ? Refuse(path) : ForwardingFileSystem::OpenForAppending(path, file);
  }
  Status Remove(const std::string& path) override {
    return Protected(path) ? Refuse(path) : ForwardingFileSystem::Remove(path);
  }
  Status Rename(const std::string& from, const std::string& to) override {
    if (Protected(from)) return Refuse(from);
    return Protected(to) ? Refuse(to) : ForwardingFileSystem::Rename(from, to);
  }
  Status MakeDirectory(const std::string& path) override {
    return Protected(path) ? Refuse(path) : ForwardingFileSystem::MakeDirectory(path);
  }
  Status RemoveDirectory(const std::string& path) override {
    return Protected(path) ? Refuse(path) : ForwardingFileSystem::RemoveDirectory(path);
  }

 private:
  bool Protected(const std::string& path) const {
    std::string key = MemoryFileSystem::Normalize(path);
    return key.compare(0, prefix_.size(), prefix_) == 0;
  }
  static Status Refuse(const std::string& path) { return Status::FromErrno(path, EROFS); }

  std::string prefix_;
};

// Sends the database files to one file system and everything else (the
// report file) to another, so that a fault-injecting
// wrapper meets only the report's own files: the database readers carry
// on over a record they cannot read by design.
class DatabaseApartFileSystem : public ForwardingFileSystem {
 public:
  DatabaseApartFileSystem(FileSystem& database, FileSystem& others)
      : ForwardingFileSystem(others), database_(database) {}

 protected:
  FileSystem& Route(const std::string& path) override {
    std::string key = MemoryFileSystem::Normalize(path);
    for (const char* name : {"\\NAME2.DAT", "\\INDIV2.DAT", "\\MARR2.DAT"}) {
      std::string suffix = name;
      if (key.size() >= suffix.size() &&
          key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return database_;
      }
    }
    return inner();
  }

 private:
  FileSystem& database_;
};

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_REPORT_TEST_FILES_H_
