/*
 * Reads the three files of a database as one consistent state, and later tells from a look alone
 * whether they still hold it. Take looks at every file, reads every file, then looks at every file
 * again; the snapshot reaches the caller only when both looks agree. The first looks become the
 * identities that Unchanged compares against.
 */
#include "database/database_snapshot.h"

#include "database/readers.h"
#include "database/unfinished_import.h"

namespace kinspan {

namespace {

// One order serves files_, the looks in Take and the identities handed to Unchanged: index 1 is
// INDIV2.DAT in all of them.
constexpr const char* kFileNames[] = {kNameFile, kIndividualFile, kMarriageFile};

// Whether a failed read means only that the file is not there, as it
// was not when first looked at.
bool IsMissing(const Status& read, const FileIdentity& before) {
  return !before.exists && read.IsNotFound();
}

}  // namespace

bool SameFileState(const FileIdentity& a, const FileIdentity& b) {
  return a.exists == b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
         a.modified == b.modified;
}

Status DatabaseSnapshot::Take(FileSystem& files, const std::string& directory,
                              std::shared_ptr<const DatabaseSnapshot>* snapshot) {
  // Cleared first, so that every failure below leaves the caller a null snapshot.
  snapshot->reset();
  auto taken = std::make_shared<DatabaseSnapshot>();
  taken->directory_ = directory;
  std::array<FileIdentity, 3> before;
  for (std::size_t i = 0; i < taken->files_.size(); ++i) {
    taken->files_[i].path = directory + kFileNames[i];
    if (Status status = files.Identify(taken->files_[i].path, &before[i]); !status.ok()) {
      return status;
    }
  }
  for (std::size_t i = 0; i < taken->files_.size(); ++i) {
    File& file = taken->files_[i];
    Status read = files.ReadFile(file.path, &file.bytes);
    if (read.ok()) continue;
    if (!IsMissing(read, before[i])) return read;
    file.bytes.clear();
    file.missing = read;
  }
  // Looked at again only after the last read: a write to the first file during the read of the
  // third must be seen.
  for (std::size_t i = 0; i < taken->files_.size(); ++i) {
    const File& file = taken->files_[i];
    FileIdentity after;
    if (Status status = files.Identify(file.path, &after); !status.ok()) return status;
    // What was read must be what the file held before and after.
    const bool whole = !before[i].exists || before[i].size == file.bytes.size();
    if (!SameFileState(before[i], after) || !whole) {
      return Status::Failure(file.path + ": changed while it was read");
    }
  }
  // OpenDatabase asked this before the snapshot; an import may have begun and stopped since then.
  if (Status finished = CheckImportFinished(files, directory); !finished.ok()) return finished;
  taken->identities_ = before;
  *snapshot = std::move(taken);
  return Status::Ok();
}

bool DatabaseSnapshot::Unchanged(FileSystem& files, const std::string& directory,
                                 const Identities& taken) {
  for (std::size_t i = 0; i < taken.size(); ++i) {
    FileIdentity now;
    if (!files.Identify(directory + kFileNames[i], &now).ok() || !SameFileState(taken[i], now)) {
      return false;
    }
  }
  return true;
}

const DatabaseSnapshot::File* DatabaseSnapshot::Find(const std::string& path) const {
  for (const File& file : files_) {
    if (file.path == path) return &file;
  }
  return nullptr;
}

}  // namespace kinspan
