/*
 * Hands file operations to another file system, each in the same two steps: BeforeEach may refuse
 * the path, and only then does Route choose the target, which gets the arguments unchanged. A
 * refusal therefore reaches neither Route nor the target. OpenChecked, ReplaceChecked and
 * OpenReplacing are not overridden here; the base class builds them from these operations, so
 * their single steps pass through the hooks, each with the path it works on.
 */
#include "host/forwarding_file_system.h"

namespace kinspan {

// Refuses nothing unless overridden. An override may be called several times for one checked or
// replacing operation.
Status ForwardingFileSystem::BeforeEach(const std::string&) { return Status::Ok(); }

// Asked anew for each operation, so an override must answer consistently for paths that belong
// together.
FileSystem& ForwardingFileSystem::Route(const std::string&) { return inner_; }

Status ForwardingFileSystem::ReadAt(const std::string& path, std::uint64_t offset,
                                    std::size_t length, std::string* bytes) {
  if (Status refused = BeforeEach(path); !refused.ok()) {
    // Cleared so that a caller does not take bytes from an earlier read for the result of this
    // one.
    bytes->clear();
    return refused;
  }
  return Route(path).ReadAt(path, offset, length, bytes);
}

Status ForwardingFileSystem::ReadFile(const std::string& path, std::string* contents) {
  if (Status refused = BeforeEach(path); !refused.ok()) {
    contents->clear();
    return refused;
  }
  return Route(path).ReadFile(path, contents);
}

Status ForwardingFileSystem::WriteFile(const std::string& path, std::string_view contents) {
  if (Status refused = BeforeEach(path); !refused.ok()) return refused;
  return Route(path).WriteFile(path, contents);
}

Status ForwardingFileSystem::AppendFile(const std::string& path, std::string_view contents) {
  if (Status refused = BeforeEach(path); !refused.ok()) return refused;
  return Route(path).AppendFile(path, contents);
}

Status ForwardingFileSystem::OpenForReading(const std::string& path,
                                            std::unique_ptr<InputFile>* file) {
  if (Status refused = BeforeEach(path); !refused.ok()) return refused;
  return Route(path).OpenForReading(path, file);
}

// The hooks see the open only; writes and Close go straight to the file that the target returned.
Status ForwardingFileSystem::OpenForWriting(const std::string& path,
                                            std::unique_ptr<OutputFile>* file) {
  if (Status refused = BeforeEach(path); !refused.ok()) return refused;
  return Route(path).OpenForWriting(path, file);
}

Status ForwardingFileSystem::OpenForAppending(const std::string& path,
                                              std::unique_ptr<OutputFile>* file) {
  if (Status refused = BeforeEach(path); !refused.ok()) return refused;
  return Route(path).OpenForAppending(path, file);
}

Status ForwardingFileSystem::Remove(const std::string& path) {
  if (Status refused = BeforeEach(path); !refused.ok()) return refused;
  return Route(path).Remove(path);
}

Status ForwardingFileSystem::Rename(const std::string& from, const std::string& to) {
  // Only the source is put to the hooks. The target name goes unseen to the file system chosen for
  // the source, so a rename never crosses from one to another here.
  if (Status refused = BeforeEach(from); !refused.ok()) return refused;
  return Route(from).Rename(from, to);
}

Status ForwardingFileSystem::MakeDirectory(const std::string& path) {
  if (Status refused = BeforeEach(path); !refused.ok()) return refused;
  return Route(path).MakeDirectory(path);
}

Status ForwardingFileSystem::RemoveDirectory(const std::string& path) {
  if (Status refused = BeforeEach(path); !refused.ok()) return refused;
  return Route(path).RemoveDirectory(path);
}

// A refusal resets the whole identity, so exists is false and no device or inode of an earlier
// look remains.
Status ForwardingFileSystem::Identify(const std::string& path, FileIdentity* identity) {
  if (Status refused = BeforeEach(path); !refused.ok()) {
    *identity = FileIdentity{};
    return refused;
  }
  return Route(path).Identify(path, identity);
}

EntryKind ForwardingFileSystem::Stat(const std::string& path) {
  // Stat has no Status to carry the reason, so a refused path looks the same as one that names
  // nothing.
  if (!BeforeEach(path).ok()) return EntryKind::None;
  return Route(path).Stat(path);
}

Status ForwardingFileSystem::ListDirectory(const std::string& path,
                                           std::vector<DirectoryEntry>* entries) {
  if (Status refused = BeforeEach(path); !refused.ok()) {
    // Entries of an earlier listing must not pass for those of the refused directory.
    entries->clear();
    return refused;
  }
  return Route(path).ListDirectory(path, entries);
}

}  // namespace kinspan
