#include "database/database.h"

#include "database/readers.h"
#include "database/record_count.h"
#include "database/unfinished_import.h"

namespace kinspan {

namespace {

Status Unreadable(const std::string& directory, const Status& why) {
  return Status::Failure(directory + " holds no readable PAF database: " + why.message());
}

}  // namespace

Result<Database> OpenDatabase(FileSystem& files, const std::string& directory) {
  if (files.Stat(directory) != EntryKind::Directory) {
    return Status::NotFound(directory + " is not a directory");
  }
  // An import stopped between its renames leaves files that do not belong
  // together; say so before anything about what is missing.
  if (Status finished = CheckImportFinished(files, directory); !finished.ok()) return finished;
  if (files.Stat(directory + kNameFile) != EntryKind::File) {
    return Status::NotFound(directory + " holds no PAF database: " + kNameFile + " is missing");
  }
  Database database;
  database.directory = directory;
  if (Status taken = DatabaseSnapshot::Take(files, directory, &database.snapshot); !taken.ok()) {
    return Unreadable(directory, taken);
  }
  SnapshotFileSystem read(files, database.snapshot);
  Result<std::int32_t> individuals = ReadRecordCount(read, directory, kIndividualFile);
  if (!individuals.ok()) return Unreadable(directory, individuals.status());
  Result<std::int32_t> marriages = ReadRecordCount(read, directory, kMarriageFile);
  if (!marriages.ok()) return Unreadable(directory, marriages.status());
  database.individualCount = individuals.value();
  database.marriageCount = marriages.value();
  return database;
}

}  // namespace kinspan
