#ifndef KINSPAN_HOST_FORWARDING_FILE_SYSTEM_H_
#define KINSPAN_HOST_FORWARDING_FILE_SYSTEM_H_

#include <string>

#include "host/file_system.h"

namespace kinspan {

// Passes every operation on to another file system, so that a wrapper
// overrides only what it changes. Two hooks change all operations at
// once: BeforeEach can refuse one, Route picks where it goes. An override
// of an operation calls this class's version to keep both.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}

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
  Status Identify(const std::string& path, FileIdentity* identity) override;
  EntryKind Stat(const std::string& path) override;
  Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>* entries) override;

 protected:
  // Runs before each operation with the path it names (the source of a
  // rename). A failure is answered in its place, with the outputs
  // cleared; a refused Stat answers None. The calls on an open file do
  // not come here.
  virtual Status BeforeEach(const std::string& path);
  // The file system that an operation on `path` goes to (the same path as
  // BeforeEach gets); the inner one unless overridden.
  virtual FileSystem& Route(const std::string& path);

  FileSystem& inner() { return inner_; }

 private:
  FileSystem& inner_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_FORWARDING_FILE_SYSTEM_H_
