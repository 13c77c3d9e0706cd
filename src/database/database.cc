#include "database/database.h"

#include "database/readers.h"
#include "database/record_count.h"
#include "database/unfinished_import.h"

namespace kinspan {

namespace {

Status Unreadable(const std::string& directory, const Status& why) {
  return Status::Failure(directory + " holds no readable PAF database: " + why.message());
}

// The count in the header of one file of the snapshot.
Result<std::int32_t> CountOf(const DatabaseSnapshot& snapshot, const char* name) {
  const DatabaseSnapshot::File* file = snapshot.Find(snapshot.directory() + name);
  if (!file->missing.ok()) return file->missing;
  return RecordCountIn(file->path, file->bytes);
}

// What OpenDatabase checks before it reads anything.
Status CheckDirectory(FileSystem& files, const std::string& directory) {
  if (files.Stat(directory) != EntryKind::Directory) {
    return Status::NotFound(directory + " is not a directory");
  }
  // An import stopped between its renames leaves files that do not belong
  // together; say so before anything about what is missing.
  if (Status finished = CheckImportFinished(files, directory); !finished.ok()) return finished;
  if (files.Stat(directory + kNameFile) != EntryKind::File) {
    return Status::NotFound(directory + " holds no PAF database: " + kNameFile + " is missing");
  }
  return Status::Ok();
}

}  // namespace

Result<Database> OpenDatabase(FileSystem& files, const std::string& directory) {
  if (Status checked = CheckDirectory(files, directory); !checked.ok()) return checked;
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  if (Status taken = DatabaseSnapshot::Take(files, directory, &snapshot); !taken.ok()) {
    return Unreadable(directory, taken);
  }
  Result<std::int32_t> individuals = CountOf(*snapshot, kIndividualFile);
  if (!individuals.ok()) return Unreadable(directory, individuals.status());
  Result<std::int32_t> marriages = CountOf(*snapshot, kMarriageFile);
  if (!marriages.ok()) return Unreadable(directory, marriages.status());
  Database database;
  database.directory = directory;
  database.individualCount = individuals.value();
  database.marriageCount = marriages.value();
  database.identities = snapshot->identities();
  // The bytes go once decoded: the form is all that is read.
  database.form = std::make_shared<const FamilyForm>(DecodeFamilyForm(*snapshot));
  return database;
}

bool DatabaseUnchanged(FileSystem& files, const Database& opened) {
  if (!opened.gedcomFile.empty()) {
    FileIdentity now;
    return files.Identify(opened.gedcomFile, &now).ok() &&
           SameFileState(opened.gedcomIdentity, now);
  }
  return CheckDirectory(files, opened.directory).ok() &&
         DatabaseSnapshot::Unchanged(files, opened.directory, opened.identities);
}

Result<Database> ReopenDatabase(FileSystem& files, const Database& opened) {
  if (DatabaseUnchanged(files, opened)) return opened;
  if (!opened.gedcomFile.empty()) {
    return Status::Failure(opened.gedcomFile + " has changed since it was read");
  }
  return OpenDatabase(files, opened.directory);
}

}  // namespace kinspan
