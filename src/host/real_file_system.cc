#include "host/real_file_system.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <tuple>
#include <vector>

#include "host/posix_files.h"
#include "host/signal_temporaries.h"
#include "host/umask.h"

namespace kinspan {

FileIdentity HostFileIdentity(const struct stat* st, const std::string& hostPath) {
  return IdentityOf(st, hostPath, ResolvedDirectory(DirectoryOf(hostPath)));
}

std::string RealFileSystem::Remembered(const std::string& given) {
  std::lock_guard lock(matcherMutex_);
  const std::string* remembered = matcher_.Remembered(given);
  return remembered != nullptr ? *remembered : std::string();
}

// Tries `attempt(hostPath, exists)` on the path as given, then on the
// spelling found before, then on a fresh match; with `creates`, also where
// a new entry would go (exists false). `attempt` sets errno when it fails.
template <typename Attempt>
Status RealFileSystem::Apply(const std::string& dosPath, bool creates, Attempt attempt) {
  MappedPath mapped;
  if (Status status = MapDosPath(dosPath, drives_, &mapped); !status.ok()) return status;
  std::string given = mapped.Join();
  if (attempt(given, true)) return Status::Ok();
  int err = errno;
  if (!IsMissing(err)) return Status::FromErrno(dosPath, err);
  if (std::string known = Remembered(given); !known.empty()) {
    if (attempt(known, true)) return Status::Ok();
    if (!IsMissing(errno)) return Status::FromErrno(dosPath, errno);
    std::lock_guard lock(matcherMutex_);
    matcher_.Forget(given);
  }
  bool found = false;
  std::string host;
  {
    std::lock_guard lock(matcherMutex_);
    host = matcher_.Match(mapped, &found);
  }
  if ((found && host != given) || (!found && creates)) {
    if (attempt(host, found)) return Status::Ok();
    err = errno;
  }
  return Status::FromErrno(dosPath, err);
}

// Runs `change`, which adds `added` to and removes `removed` from the
// entries of `directory` when it returns true (else it sets errno), and
// keeps the kept listing of the directory in step.
template <typename Change>
bool RealFileSystem::ChangeEntries(const std::string& directory,
                                   const std::vector<std::string>& added,
                                   const std::vector<std::string>& removed, Change change) {
  const NameMatcher::Stamp before = NameMatcher::BeforeChange(directory);
  const bool done = change();
  const int err = errno;
  std::lock_guard lock(matcherMutex_);
  matcher_.AfterChange(before, directory, done ? added : std::vector<std::string>{},
                       done ? removed : std::vector<std::string>{});
  errno = err;
  return done;
}

Status RealFileSystem::Target(const std::string& dosPath, std::string* hostPath) {
  return Apply(dosPath, true, [&](const std::string& host, bool exists) {
    struct stat st;
    if (exists && lstat(host.c_str(), &st) != 0) return false;
    *hostPath = host;
    return true;
  });
}

Status RealFileSystem::OpenFile(const std::string& dosPath, int flags, int* fd,
                                std::string* hostPath, bool* created) {
  bool creates = (flags & O_CREAT) != 0;
  if (created != nullptr) *created = false;
  return Apply(dosPath, creates, [&](const std::string& host, bool exists) {
    if (hostPath != nullptr) *hostPath = host;
    if (exists || (flags & O_CREAT) == 0) {
      *fd = open(host.c_str(), (flags & ~O_CREAT) | O_CLOEXEC);
      return *fd >= 0;
    }
    auto [directory, name] = SplitHostPath(host);
    return ChangeEntries(directory, {name}, {}, [&] {
      *fd = open(host.c_str(), flags | O_EXCL | O_CLOEXEC, 0666);
      if (*fd >= 0 && created != nullptr) *created = true;
      return *fd >= 0;
    });
  });
}

Status RealFileSystem::Resolve(const std::string& dosPath, std::string* hostPath) {
  return Target(dosPath, hostPath);
}

Status RealFileSystem::ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                              std::string* bytes) {
  bytes->clear();
  int fd = -1;
  if (Status status = OpenFile(path, O_RDONLY, &fd); !status.ok()) return status;
  int err = ReadUpTo(fd, static_cast<off_t>(offset), length, bytes);
  close(fd);
  return err == 0 ? Status::Ok() : Status::FromErrno(path, err);
}

Status RealFileSystem::ReadFile(const std::string& path, std::string* contents) {
  contents->clear();
  int fd = -1;
  if (Status status = OpenFile(path, O_RDONLY, &fd); !status.ok()) return status;
  int err = ReadToEnd(fd, contents);
  close(fd);
  if (err != 0) contents->clear();
  return err == 0 ? Status::Ok() : Status::FromErrno(path, err);
}

// 0 or the errno of the sync; a file system that cannot sync (EINVAL)
// has nothing to put on the disk.
int RealFileSystem::SyncDescriptor(int fd) {
  int result = sync_ != nullptr ? sync_(fd) : fsync(fd);
  if (result == 0 || errno == EINVAL) return 0;
  return errno;
}

// Opens the host path with `flags` and syncs it. An entry that cannot be
// opened that way (a link, a file that may not be read) is not synced;
// only a missing one is an error, so that its other spellings are tried.
int RealFileSystem::SyncPath(const std::string& hostPath, int flags) {
  int fd = open(hostPath.c_str(), flags | O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return IsMissing(errno) ? errno : 0;
  int err = SyncDescriptor(fd);
  close(fd);
  return err;
}

Status RealFileSystem::WriteFile(const std::string& path, std::string_view contents) {
  std::string host;
  if (Status status = Target(path, &host); !status.ok()) return status;
  struct stat old;
  bool exists = stat(host.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    // A device or pipe has no contents to keep; a directory refuses.
    int fd = open(host.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return Status::FromErrno(path, errno);
    int err = WriteAll(fd, contents);
    int closeErr = CloseReporting(fd);
    if (err == 0) err = closeErr;
    return err == 0 ? Status::Ok() : Status::FromErrno(path, err);
  }
  if (exists) {
    if (char* real = realpath(host.c_str(), nullptr)) {
      host = real;
      free(real);
    }
  }
  auto [directory, name] = SplitHostPath(host);
  int err = 0;
  ChangeEntries(directory, {name}, {}, [&] {
    err = WriteAside(host, exists ? &old : nullptr, contents);
    errno = err;
    return err == 0;
  });
  if (err != 0) return Status::FromErrno(path, err);
  err = SyncPath(directory, O_DIRECTORY);
  return err == 0 ? Status::Ok() : Status::FromErrno(path, err);
}

// Writes `contents` to a new file beside `host`, with the mode of `old`
// when there is one, syncs it and renames it over `host`; 0 or an errno,
// and no new file left on failure.
int RealFileSystem::WriteAside(const std::string& host, const struct stat* old,
                               std::string_view contents) {
  std::string temp = DirectoryOf(host) + "/." + NameOf(host) + ".XXXXXX";
  SignalSafeTemporary temporary;  // a signal that ends the program removes it
  int fd = temporary.Create(&temp, O_CLOEXEC);
  if (fd < 0) return errno;
  mode_t mode = 0;
  if (old != nullptr) {
    mode = old->st_mode & 07777;
  } else {
    mode = 0666 & ~CurrentUmask();
  }
  int err = WriteAll(fd, contents);
  if (err == 0 && fchmod(fd, mode) != 0) err = errno;
  if (err == 0) err = SyncDescriptor(fd);
  int closeErr = CloseReporting(fd);
  if (err == 0) err = closeErr;
  if (err == 0 && rename(temp.c_str(), host.c_str()) != 0) err = errno;
  if (err != 0) unlink(temp.c_str());
  return err;
}

Status RealFileSystem::AppendFile(const std::string& path, std::string_view contents) {
  int fd = -1;
  if (Status status = OpenFile(path, O_WRONLY | O_APPEND | O_CREAT, &fd); !status.ok()) {
    return status;
  }
  int err = WriteAll(fd, contents);
  int closeErr = CloseReporting(fd);
  if (err == 0) err = closeErr;
  return err == 0 ? Status::Ok() : Status::FromErrno(path, err);
}

Status RealFileSystem::OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) {
  int fd = -1;
  if (Status status = OpenFile(path, O_RDONLY, &fd); !status.ok()) return status;
  *file = MakeRealInputFile(fd, path);
  return Status::Ok();
}

Status RealFileSystem::OpenForWriting(const std::string& path, std::unique_ptr<OutputFile>* file) {
  int fd = -1;
  if (Status status = OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, &fd); !status.ok()) {
    return status;
  }
  *file = MakeRealOutputFile(fd, path);
  return Status::Ok();
}

Status RealFileSystem::OpenForAppending(const std::string& path,
                                        std::unique_ptr<OutputFile>* file) {
  int fd = -1;
  if (Status status = OpenFile(path, O_WRONLY | O_APPEND | O_CREAT, &fd); !status.ok()) {
    return status;
  }
  *file = MakeRealOutputFile(fd, path);
  return Status::Ok();
}

Status RealFileSystem::OpenChecked(const std::string& path, WriteMode mode,
                                   const WriteCheck& check, std::unique_ptr<OutputFile>* file) {
  int fd = -1;
  std::string host;
  bool created = false;
  if (Status status = OpenFile(path, O_WRONLY | O_APPEND | O_CREAT, &fd, &host, &created);
      !status.ok()) {
    return status;
  }
  struct stat st;
  if (fstat(fd, &st) != 0) {
    const int err = errno;
    close(fd);
    return Status::FromErrno(path, err);
  }
  Status allowed = Status::Ok();
  if (check) allowed = check(HostFileIdentity(&st, host));
  if (!allowed.ok()) {
    close(fd);
    // What the open made is taken away again; an old file is left as it was.
    if (created) (void)Remove(path);
    return allowed;
  }
  // Only a file has contents to empty; a device or pipe is written as it is.
  if (mode == WriteMode::Empty && S_ISREG(st.st_mode) && ftruncate(fd, 0) != 0) {
    const int err = errno;
    close(fd);
    return Status::FromErrno(path, err);
  }
  *file = MakeRealOutputFile(fd, path);
  return Status::Ok();
}

Status RealFileSystem::ReplaceChecked(const std::string& path, std::string_view contents,
                                      const WriteCheck& check) {
  std::unique_ptr<OutputFile> file;
  if (Status opened = OpenReplacing(path, check, &file); !opened.ok()) return opened;
  Status written = file->Write(contents);
  Status closed = file->Close();
  return written.ok() ? closed : written;
}

// A new file beside the entry it is to replace, made in the entry's open
// directory, so that the entry the check sees is the one replaced.
struct AsideFile {
  std::string path;       // as the caller gave it
  std::string host;       // the entry to replace
  std::string directory;  // its directory, as opened
  std::string name;       // its name there
  std::string aside;      // the new file's name there
  int dir = -1;
  SignalSafeTemporary temporary;  // a signal that ends the program removes it
};

// Writes into an AsideFile; Close puts it in place (see OpenReplacing).
class ReplacingOutputFile : public OutputFile {
 public:
  ReplacingOutputFile(RealFileSystem& files, std::unique_ptr<AsideFile> aside,
                      std::unique_ptr<OutputFile> file, WriteCheck check)
      : files_(files), aside_(std::move(aside)), file_(std::move(file)), check_(std::move(check)) {}
  ~ReplacingOutputFile() override {
    if (aside_) {
      file_.reset();
      RealFileSystem::DropAside(*aside_);
    }
  }

  Status Write(std::string_view bytes) override { return file_->Write(bytes); }
  Status Close() override {
    if (!aside_) return file_->Close();
    Status status = file_->Close();
    if (status.ok()) {
      status = files_.CommitAside(*aside_, check_);
    } else {
      RealFileSystem::DropAside(*aside_);
    }
    aside_.reset();
    return status;
  }

 private:
  RealFileSystem& files_;
  std::unique_ptr<AsideFile> aside_;
  std::unique_ptr<OutputFile> file_;
  WriteCheck check_;
};

Status RealFileSystem::OpenReplacing(const std::string& path, const WriteCheck& check,
                                     std::unique_ptr<OutputFile>* file) {
  std::string host;
  if (Status status = Target(path, &host); !status.ok()) return status;
  struct stat st;
  if (stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or pipe has no contents to keep; a directory refuses.
    return OpenChecked(path, WriteMode::Empty, check, file);
  }
  auto aside = std::make_unique<AsideFile>();
  aside->path = path;
  aside->host = host;
  std::tie(aside->directory, aside->name) = SplitHostPath(host);
  aside->dir = open(aside->directory.c_str(), O_DIRECTORY | O_RDONLY | O_CLOEXEC);
  if (aside->dir < 0) return Status::FromErrno(path, errno);
  struct stat old;
  const bool replacesFile =
      fstatat(aside->dir, aside->name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISREG(old.st_mode);
  const mode_t mode = replacesFile ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    aside->aside = AsideName(aside->name, attempt);
    fd = aside->temporary.CreateAt(aside->dir, aside->directory, aside->aside,
                                   O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    const int err = errno;
    close(aside->dir);
    return Status::FromErrno(path, err);
  }
  auto finish = [this, mode](int written) {
    if (fchmod(written, mode) != 0) return errno;
    return SyncDescriptor(written);
  };
  auto writer = MakeRealOutputFile(fd, path, finish);
  *file = std::make_unique<ReplacingOutputFile>(*this, std::move(aside), std::move(writer), check);
  return Status::Ok();
}

// Checks the entry the written aside file is to replace and renames the
// file onto it; no new file is left on failure.
Status RealFileSystem::CommitAside(AsideFile& aside, const WriteCheck& check) {
  Status status = Status::Ok();
  if (check) {
    // The directory by name, for the check's name rule, must be the one open.
    const std::string resolved = ResolvedDirectory(aside.directory);
    struct stat opened;
    struct stat named;
    struct stat entry;
    if (fstat(aside.dir, &opened) != 0 || stat(resolved.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
      status = Status::Failure(aside.path + ": its directory changed while it was written");
    } else if (fstatat(aside.dir, aside.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
      status = check(IdentityOf(&entry, aside.host, resolved));
    } else if (errno == ENOENT) {
      status = check(IdentityOf(nullptr, aside.host, resolved));
    } else {
      status = Status::FromErrno(aside.path, errno);
    }
  }
  if (status.ok()) {
    ChangeEntries(aside.directory, {aside.name}, {}, [&] {
      if (renameat(aside.dir, aside.aside.c_str(), aside.dir, aside.name.c_str()) == 0) {
        return true;
      }
      status = Status::FromErrno(aside.path, errno);
      return false;
    });
  }
  if (!status.ok()) {
    unlinkat(aside.dir, aside.aside.c_str(), 0);
  } else if (int synced = SyncDescriptor(aside.dir); synced != 0) {
    status = Status::FromErrno(aside.path, synced);
  }
  close(aside.dir);
  aside.dir = -1;
  return status;
}

void RealFileSystem::DropAside(AsideFile& aside) {
  if (aside.dir < 0) return;
  unlinkat(aside.dir, aside.aside.c_str(), 0);
  close(aside.dir);
  aside.dir = -1;
}

Status RealFileSystem::Remove(const std::string& path) {
  return Apply(path, false, [&](const std::string& host, bool) {
    auto [directory, name] = SplitHostPath(host);
    return ChangeEntries(directory, {}, {name}, [&] { return unlink(host.c_str()) == 0; });
  });
}

Status RealFileSystem::Rename(const std::string& from, const std::string& to) {
  std::string toHost;
  if (Status status = Target(to, &toHost); !status.ok()) return status;
  std::string fromHost;
  Status status = Apply(from, false, [&](const std::string& host, bool) {
    if (int err = SyncPath(host, O_NOFOLLOW); err != 0) {
      errno = err;
      return false;
    }
    if (!RenameEntry(host, toHost)) return false;
    fromHost = host;
    return true;
  });
  if (!status.ok()) return status;
  int err = SyncPath(DirectoryOf(toHost), O_DIRECTORY);
  if (err == 0 && DirectoryOf(fromHost) != DirectoryOf(toHost)) {
    err = SyncPath(DirectoryOf(fromHost), O_DIRECTORY);
  }
  return err == 0 ? Status::Ok() : Status::FromErrno(to, err);
}

// rename(2), with the kept listings of both directories in step; sets
// errno when it fails.
bool RealFileSystem::RenameEntry(const std::string& fromHost, const std::string& toHost) {
  // Plain names, not structured bindings, since the lambdas capture them.
  const auto from = SplitHostPath(fromHost);
  const auto to = SplitHostPath(toHost);
  const std::string& fromDirectory = from.first;
  const std::string& fromName = from.second;
  const std::string& toDirectory = to.first;
  const std::string& toName = to.second;
  auto move = [&] { return rename(fromHost.c_str(), toHost.c_str()) == 0; };
  if (fromDirectory == toDirectory) return ChangeEntries(toDirectory, {toName}, {fromName}, move);
  bool done = false;
  ChangeEntries(fromDirectory, {}, {fromName}, [&] {
    done = ChangeEntries(toDirectory, {toName}, {}, move);
    return done;
  });
  return done;
}

Status RealFileSystem::MakeDirectory(const std::string& path) {
  std::string host;
  if (Status status = Target(path, &host); !status.ok()) return status;
  auto [directory, name] = SplitHostPath(host);
  if (!ChangeEntries(directory, {name}, {}, [&] { return mkdir(host.c_str(), 0777) == 0; })) {
    return Status::FromErrno(path, errno);
  }
  return Status::Ok();
}

Status RealFileSystem::RemoveDirectory(const std::string& path) {
  return Apply(path, false, [&](const std::string& host, bool) {
    auto [directory, name] = SplitHostPath(host);
    return ChangeEntries(directory, {}, {name}, [&] { return rmdir(host.c_str()) == 0; });
  });
}

Status RealFileSystem::Identify(const std::string& path, FileIdentity* identity) {
  *identity = FileIdentity{};
  std::string host;
  if (Status status = Target(path, &host); !status.ok()) return status;
  struct stat st;
  const bool exists = stat(host.c_str(), &st) == 0;
  *identity = HostFileIdentity(exists ? &st : nullptr, host);
  return Status::Ok();
}

EntryKind RealFileSystem::Stat(const std::string& path) {
  EntryKind kind = EntryKind::None;
  // A path that cannot be looked at is no entry at all.
  (void)Apply(path, false, [&](const std::string& host, bool) {
    struct stat st;
    if (stat(host.c_str(), &st) != 0) return false;
    kind = S_ISDIR(st.st_mode) ? EntryKind::Directory : EntryKind::File;
    return true;
  });
  return kind;
}

Status RealFileSystem::ListDirectory(const std::string& path,
                                     std::vector<DirectoryEntry>* entries) {
  entries->clear();
  DIR* dir = nullptr;
  Status status = Apply(path, false, [&](const std::string& host, bool) {
    dir = opendir(host.c_str());
    return dir != nullptr;
  });
  if (!status.ok()) return status;
  errno = 0;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool isDirectory = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
      struct stat st;
      isDirectory = fstatat(dirfd(dir), entry->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    entries->push_back({std::move(name), isDirectory});
    errno = 0;
  }
  int err = errno;
  closedir(dir);
  if (err != 0) {
    entries->clear();
    return Status::FromErrno(path, err);
  }
  return Status::Ok();
}

}  // namespace kinspan
