/*
 * Keeps a DOS-like tree of files and directories in ordered maps, keyed by capitalised full paths,
 * with the names as given stored beside them. An operation turns its path into a key, looks it up
 * under one lock and reports failure as an errno status. An opened input reads from a copy of the
 * contents, whereas an opened output goes back to the map at each write. The stream openers call
 * whole-file operations while they hold the lock, so the mutex must let the same thread lock it
 * again.
 */
#include "host/memory_file_system.h"

#include <atomic>
#include <cerrno>
#include <vector>

#include "text/ascii.h"
#include "text/paths.h"

namespace kinspan {

// Reads lines from the contents as they were at opening, so later writes to the file do not show.
// It keeps a plain pointer to the file system for logging, which must therefore outlive it.
class MemoryInputFile : public InputFile {
 public:
  MemoryInputFile(MemoryFileSystem* files, std::string contents, std::string key,
                  std::string path)
      : files_(files),
        contents_(std::move(contents)),
        key_(std::move(key)),
        path_(std::move(path)) {}
  // The end is reported by a call that returns no line, and a final newline adds no empty one:
  // "a\r\nb\n" gives "a", "b", then the end.
  Status ReadLine(std::string* line, bool* atEnd) override {
    line->clear();
    *atEnd = position_ >= contents_.size();
    if (*atEnd) return Status::Ok();
    {
      // The lock covers the shared log alone; the contents belong to this object.
      std::lock_guard lock(*files_->mutex_);
      files_->Log(FileAccess::kRead, key_);
    }
    std::size_t end = contents_.find('\n', position_);
    if (end == std::string::npos) end = contents_.size();
    // The extra 1 leaves room for a carriage return, which is still counted here. On failure the
    // position stays put, so another call fails in the same way.
    if (end - position_ > kMaxInputLineLength + 1) return LineTooLong(path_);
    *line = contents_.substr(position_, end - position_);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    // If the last line has no newline this goes one past the size, which the test for the end
    // allows for.
    position_ = end + 1;
    return Status::Ok();
  }

 private:
  MemoryFileSystem* files_;
  std::string contents_;
  std::string key_;
  std::string path_;
  std::size_t position_ = 0;
};

// Holds the key and not a reference to the entry, so each write finds the file anew. A file
// removed while it is open is created again by the next write, under the name given at opening.
class MemoryOutputFile : public OutputFile {
 public:
  MemoryOutputFile(MemoryFileSystem* files, std::string key, std::string name)
      : files_(files), key_(std::move(key)), name_(std::move(name)) {}
  Status Write(std::string_view bytes) override {
    if (closed_) return Status::Failure(name_ + ": file is closed");
    std::lock_guard lock(*files_->mutex_);
    files_->Log(FileAccess::kWrite, key_);
    auto& file = files_->files_[key_];
    if (file.name.empty()) file.name = name_;
    file.contents.append(bytes);
    // Each change takes a fresh, higher number, which Identify hands out as the modification time.
    file.changed = MemoryFileSystem::NextId();
    return Status::Ok();
  }
  Status Close() override {
    closed_ = true;
    return Status::Ok();
  }

 private:
  MemoryFileSystem* files_;
  std::string key_;
  std::string name_;
  bool closed_ = false;
};

// Drive C has to exist from the start because a path without a drive letter is taken to be on it.
MemoryFileSystem::MemoryFileSystem() { AddDrive('C'); }

namespace {

// Keeps the calls that one call makes on its own file system out of the
// log while it lives; the lock is held.
class QuietInner {
 public:
  // A count and not a flag, so that one of these may live inside another and logging resumes only
  // when the outermost ends.
  explicit QuietInner(int& quiet) : quiet_(quiet) { ++quiet_; }
  // A copy would lower the count a second time for a single raise.
  QuietInner(const QuietInner&) = delete;
  QuietInner& operator=(const QuietInner&) = delete;
  ~QuietInner() { --quiet_; }

 private:
  int& quiet_;
};

}  // namespace

// The caller holds the lock and passes a normalised key, since CountAccesses compares keys.
void MemoryFileSystem::Log(FileAccess access, const std::string& key) {
  if (quiet_ == 0) log_.push_back({access, key});
}

std::vector<FileAccessEntry> MemoryFileSystem::AccessLog() const {
  std::lock_guard lock(*mutex_);
  return log_;
}

int MemoryFileSystem::CountAccesses(FileAccess access, const std::string& path) const {
  const std::string key = Normalize(path);
  std::lock_guard lock(*mutex_);
  int count = 0;
  for (const FileAccessEntry& entry : log_) {
    if (entry.access == access && entry.path == key) ++count;
  }
  return count;
}

void MemoryFileSystem::ClearAccessLog() {
  std::lock_guard lock(*mutex_);
  log_.clear();
}

// The first id is 1, which leaves 0 free to mean that nothing was found. The counter is shared by
// all instances, each with its own lock or not, so it is atomic.
std::uint64_t MemoryFileSystem::NextId() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

void MemoryFileSystem::AddDrive(char letter) {
  std::lock_guard lock(*mutex_);
  drives_.insert(AsciiUpper(letter));
  // A root is stored as "C:" with no backslash, which is what ParentOf gives for "C:\A.DAT".
  std::string root = std::string(1, AsciiUpper(letter)) + ":";
  directories_[root] = Directory{root};
}

// Makes one key for the different spellings of a path: "db\..\x.dat" and "c:\X.DAT" both become
// "C:\X.DAT".
std::string MemoryFileSystem::Normalize(const std::string& path) {
  std::string rest = path;
  std::string drive = "C:";
  if (rest.size() >= 2 && rest[1] == ':') {
    drive = std::string(1, AsciiUpper(rest[0])) + ":";
    rest = rest.substr(2);
  }
  // Relative paths resolve against the root of the drive, the working
  // directory of this file system.
  std::vector<std::string> parts;
  std::string part;
  // Ends one component. Empty ones, from doubled or trailing separators, and "." leave no trace.
  auto flush = [&] {
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      // At the root ".." has nothing to take away and stays there.
      if (!parts.empty()) parts.pop_back();
    } else {
      parts.push_back(part);
    }
    part.clear();
  };
  for (char c : rest) {
    if (IsPathSeparator(c)) {
      flush();
    } else {
      part.push_back(AsciiUpper(c));
    }
  }
  flush();
  std::string key = drive;
  for (const auto& p : parts) key += "\\" + p;
  return key;
}

// "C:\DB\A.DAT" gives "C:\DB" and then "C:". A root is its own parent, so walks upward and
// searches for children must treat it apart.
std::string MemoryFileSystem::ParentOf(const std::string& key) {
  std::size_t slash = key.rfind('\\');
  return slash == std::string::npos ? key : key.substr(0, slash);
}

// Works on the path as given and so keeps its case: "C:\Db\" gives "Db", and "C:a.dat" gives
// "a.dat".
std::string MemoryFileSystem::LastComponent(const std::string& path) {
  std::string trimmed = path;
  while (!trimmed.empty() && IsPathSeparator(trimmed.back())) trimmed.pop_back();
  std::size_t slash = trimmed.find_last_of("\\/:");
  return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// Decides whether a file may be written at `key`, with the lock held. The order settles which
// error is reported: a parent that is a file gives ENOTDIR before the test for a missing directory
// could give ENOENT.
Status MemoryFileSystem::CheckParent(const std::string& key, const std::string& path) const {
  if (!drives_.count(key[0])) return Status::FromErrno(path, ENOENT);
  if (directories_.count(key)) return Status::FromErrno(path, EISDIR);
  if (files_.count(ParentOf(key))) return Status::FromErrno(path, ENOTDIR);
  if (!directories_.count(ParentOf(key))) return Status::FromErrno(path, ENOENT);
  return Status::Ok();
}

void MemoryFileSystem::Put(const std::string& path, std::string contents) {
  std::lock_guard lock(*mutex_);
  std::string key = Normalize(path);
  std::string dir = ParentOf(key);
  std::vector<std::string> missing;
  // The size test stops at the drive, which is its own parent; on a drive not yet added the loop
  // would otherwise never end.
  while (!directories_.count(dir) && dir.size() > 2) {
    missing.push_back(dir);
    dir = ParentOf(dir);
  }
  drives_.insert(key[0]);
  directories_[key.substr(0, 2)] = Directory{key.substr(0, 2)};
  // The walk went from the innermost directory outwards, so going backwards creates the outer ones
  // first. Their names come from the key and are therefore in capitals.
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    directories_[*it] = Directory{LastComponent(*it)};
  }
  files_[key] = File{LastComponent(path), std::move(contents)};
}

std::string MemoryFileSystem::Get(const std::string& path, bool* found) const {
  std::lock_guard lock(*mutex_);
  auto it = files_.find(Normalize(path));
  // `found` may be null; it tells a missing file from an empty one, as both return an empty
  // string.
  if (found) *found = it != files_.end();
  return it == files_.end() ? std::string() : it->second.contents;
}

bool MemoryFileSystem::Exists(const std::string& path) const {
  std::lock_guard lock(*mutex_);
  return files_.count(Normalize(path)) > 0;
}

Status MemoryFileSystem::ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                                std::string* bytes) {
  bytes->clear();
  const std::string key = Normalize(path);
  std::lock_guard lock(*mutex_);
  // Logged before the lookup, so an attempt on a missing file counts as an open but not as a read.
  Log(FileAccess::kOpen, key);
  auto it = files_.find(key);
  if (it == files_.end()) return Status::FromErrno(path, ENOENT);
  Log(FileAccess::kRead, key);
  const std::string& contents = it->second.contents;
  // An offset at or past the end is no error and gives no bytes; the test also keeps substr from
  // throwing. A length beyond the end is cut: offset 3 and length 5 of "abcd" give "d".
  if (offset < contents.size()) *bytes = contents.substr(offset, length);
  return Status::Ok();
}

Status MemoryFileSystem::ReadFile(const std::string& path, std::string* contents) {
  contents->clear();
  std::string key = Normalize(path);
  std::lock_guard lock(*mutex_);
  Log(FileAccess::kOpen, key);
  auto it = files_.find(key);
  if (it == files_.end()) {
    return Status::FromErrno(path, directories_.count(key) ? EISDIR : ENOENT);
  }
  Log(FileAccess::kRead, key);
  *contents = it->second.contents;
  return Status::Ok();
}

Status MemoryFileSystem::WriteFile(const std::string& path, std::string_view contents) {
  std::string key = Normalize(path);
  std::lock_guard lock(*mutex_);
  Log(FileAccess::kOpen, key);
  // This must precede the map access below, which would create an entry even for a path that is
  // refused.
  if (Status status = CheckParent(key, path); !status.ok()) return status;
  Log(FileAccess::kWrite, key);
  auto& file = files_[key];
  // An empty name marks an entry just created; an existing file keeps its name even if the path is
  // now spelled in another case.
  if (file.name.empty()) file.name = LastComponent(path);
  file.contents.assign(contents);
  file.changed = NextId();
  return Status::Ok();
}

Status MemoryFileSystem::AppendFile(const std::string& path, std::string_view contents) {
  std::string key = Normalize(path);
  std::lock_guard lock(*mutex_);
  Log(FileAccess::kOpen, key);
  if (Status status = CheckParent(key, path); !status.ok()) return status;
  Log(FileAccess::kWrite, key);
  auto& file = files_[key];
  if (file.name.empty()) file.name = LastComponent(path);
  file.contents.append(contents);
  file.changed = NextId();
  return Status::Ok();
}

Status MemoryFileSystem::OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) {
  std::lock_guard lock(*mutex_);
  Log(FileAccess::kOpen, Normalize(path));
  // ReadFile logs an open and a read of its own; muting them leaves the single open noted above,
  // and reads are logged later, line by line.
  QuietInner quiet(quiet_);
  std::string contents;
  if (Status status = ReadFile(path, &contents); !status.ok()) return status;
  *file = std::make_unique<MemoryInputFile>(this, std::move(contents), Normalize(path), path);
  return Status::Ok();
}

Status MemoryFileSystem::OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) {
  std::lock_guard lock(*mutex_);
  Log(FileAccess::kOpen, Normalize(path));
  QuietInner quiet(quiet_);
  // The empty write creates the file or empties an existing one, so that happens at opening even
  // if nothing is written afterwards.
  if (Status status = WriteFile(path, ""); !status.ok()) return status;
  *file = std::make_unique<MemoryOutputFile>(this, Normalize(path), LastComponent(path));
  return Status::Ok();
}

Status MemoryFileSystem::OpenForAppending(const std::string& path,
                                          std::unique_ptr<OutputFile>* file) {
  std::lock_guard lock(*mutex_);
  Log(FileAccess::kOpen, Normalize(path));
  QuietInner quiet(quiet_);
  // Not through an override: opening is no write.
  if (Status status = MemoryFileSystem::AppendFile(path, ""); !status.ok()) return status;
  *file = std::make_unique<MemoryOutputFile>(this, Normalize(path), LastComponent(path));
  return Status::Ok();
}

Status MemoryFileSystem::Remove(const std::string& path) {
  std::lock_guard lock(*mutex_);
  // Only files are looked up, so a directory is answered with ENOENT.
  if (files_.erase(Normalize(path)) == 0) return Status::FromErrno(path, ENOENT);
  return Status::Ok();
}

Status MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  std::lock_guard lock(*mutex_);
  std::string fromKey = Normalize(from);
  std::string toKey = Normalize(to);
  auto it = files_.find(fromKey);
  if (it == files_.end()) return Status::FromErrno(from, ENOENT);
  // Names that differ only in case share a key; the file then keeps its stored name and nothing
  // moves.
  if (fromKey == toKey) return Status::Ok();
  if (Status status = CheckParent(toKey, to); !status.ok()) return status;
  // A file renamed over another takes the name that was there.
  auto replaced = files_.find(toKey);
  std::string name = replaced != files_.end() ? replaced->second.name : LastComponent(to);
  // The id goes along, so the file keeps its identity under the new name. Everything needed is
  // taken out before the erase makes `it` invalid.
  File moved{std::move(name), std::move(it->second.contents), it->second.id};
  files_.erase(it);
  files_[toKey] = std::move(moved);
  return Status::Ok();
}

Status MemoryFileSystem::MakeDirectory(const std::string& path) {
  std::lock_guard lock(*mutex_);
  std::string key = Normalize(path);
  if (directories_.count(key) || files_.count(key)) return Status::FromErrno(path, EEXIST);
  // A root is its own parent, so the size test keeps a drive from being made here; AddDrive and
  // Put do that.
  if (!directories_.count(ParentOf(key)) || key.size() <= 2) return Status::FromErrno(path, ENOENT);
  directories_[key] = Directory{LastComponent(path)};
  return Status::Ok();
}

Status MemoryFileSystem::RemoveDirectory(const std::string& path) {
  std::lock_guard lock(*mutex_);
  std::string key = Normalize(path);
  if (!directories_.count(key) || key.size() <= 2) return Status::FromErrno(path, ENOENT);
  // The closing backslash keeps "C:\DB2" from counting as something inside "C:\DB".
  std::string prefix = key + "\\";
  auto inside = [&](const auto& map) {
    // Keys are sorted, so if anything begins with the prefix, the first key not below it does.
    auto it = map.lower_bound(prefix);
    return it != map.end() && it->first.compare(0, prefix.size(), prefix) == 0;
  };
  if (inside(files_) || inside(directories_)) return Status::FromErrno(path, ENOTEMPTY);
  directories_.erase(key);
  return Status::Ok();
}

Status MemoryFileSystem::Identify(const std::string& path, FileIdentity* identity) {
  std::lock_guard lock(*mutex_);
  *identity = FileIdentity{};
  std::string key = Normalize(path);
  // Only an unknown drive is an error; a missing file gives Ok with `exists` false and its
  // directory and name filled in.
  if (!drives_.count(key[0])) return Status::FromErrno(path, ENOENT);
  identity->directory = ParentOf(key);
  // For "C:\DB\A.DAT" the directory has 5 characters and the 1 skips the backslash. A root has no
  // name, and the size test keeps substr from starting past its end.
  identity->name = key.size() > 2 ? key.substr(identity->directory.size() + 1) : "";
  std::uint64_t id = 0;
  if (auto file = files_.find(key); file != files_.end()) {
    id = file->second.id;
    identity->size = file->second.contents.size();
    identity->modified = static_cast<std::int64_t>(file->second.changed);
  }
  if (auto dir = directories_.find(key); dir != directories_.end()) id = dir->second.id;
  if (id != 0) {
    identity->exists = true;
    identity->device = 1;
    identity->inode = id;
  }
  return Status::Ok();
}

EntryKind MemoryFileSystem::Stat(const std::string& path) {
  std::lock_guard lock(*mutex_);
  // An empty path would otherwise normalise to the root of drive C and be reported as a directory.
  if (path.empty()) return EntryKind::None;
  std::string key = Normalize(path);
  if (!drives_.count(key[0])) return EntryKind::None;
  if (files_.count(key)) return EntryKind::File;
  if (directories_.count(key)) return EntryKind::Directory;
  return EntryKind::None;
}

Status MemoryFileSystem::ListDirectory(const std::string& path,
                                       std::vector<DirectoryEntry>* entries) {
  std::lock_guard lock(*mutex_);
  entries->clear();
  std::string key = Normalize(path);
  if (!drives_.count(key[0]) || !directories_.count(key)) return Status::FromErrno(path, ENOENT);
  // Directories come before files, each group in key order and so regardless of the case of the
  // names.
  for (const auto& [dirKey, dir] : directories_) {
    // Without the first test a root, being its own parent, would list itself.
    if (dirKey != key && ParentOf(dirKey) == key) entries->push_back({dir.name, true});
  }
  for (const auto& [fileKey, file] : files_) {
    if (ParentOf(fileKey) == key) entries->push_back({file.name, false});
  }
  return Status::Ok();
}

}  // namespace kinspan
