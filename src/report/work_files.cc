/*
 * Chooses where a report keeps its scratch files, clears and removes them, and writes and reads
 * lists of numbers, one to a line. A WorkDirectory is opened first, its prefix is put before each
 * file name, and CloseWorkDirectory ends its use. The database directory is tried before a
 * temporary one, and writing an empty index file is the test of whether a place will do. Failures
 * come back as Status values, most of them with "Work file " in front of the message.
 */
#include "report/work_files.h"

#include "text/numbers.h"

namespace kinspan {

namespace {

// Clean-up and signal removal both walk this list, so a new work file has to be added here or
// neither will remove it.
constexpr const char* kWorkFiles[] = {kIndexFile, kParentsFile, kChildrenFile, kAuntsFile,
                                      kCousinsFile};

Status WorkFileFailure(const Status& status) {
  return Status::Failure("Work file " + status.message());
}

// Removes the named files where they exist; the first failure.
Status RemoveWorkFiles(FileSystem& files, const std::string& prefix) {
  Status first;
  // Goes on after a failure, so one file that cannot be removed does not leave the others behind.
  for (const char* name : kWorkFiles) {
    if (Status status = RemoveIfPresent(files, prefix + name); !status.ok() && first.ok()) {
      first = status;
    }
  }
  return first;
}

// From here until the work directory is closed, a signal that ends the
// program removes what the report may have put there.
void RemoveOnSignal(FileSystem& files, WorkDirectory* work) {
  // OpenWorkDirectory may come here twice; the second call replaces the database directory's
  // entries with those of the temporary one.
  work->removalsOnSignal.clear();
  if (work->temporary) {
    std::string directory = work->prefix;
    // The prefix ends with its separator, and the directory is named without it: "C:\TMP\" becomes
    // "C:\TMP".
    if (!directory.empty()) directory.pop_back();
    work->removalsOnSignal.push_back(files.RemoveOnSignal(directory, true));
  }
  for (const char* name : kWorkFiles) {
    work->removalsOnSignal.push_back(files.RemoveOnSignal(work->prefix + name, false));
  }
}

// Clears leftovers and leaves an empty index work file: proof that the
// work files can be written there.
Status PrepareIn(FileSystem& files, const std::string& prefix) {
  // Returned as it is, because RemoveIfPresent has already put "Work file " in front.
  if (Status status = RemoveWorkFiles(files, prefix); !status.ok()) return status;
  if (Status status = files.WriteFile(prefix + kIndexFile, ""); !status.ok()) {
    return WorkFileFailure(status);
  }
  return Status::Ok();
}

}  // namespace

std::string RinLine(std::int32_t rin) {
  // Only RINs of listed individuals (1 and up) are ever written.
  return NumberText(rin) + "\r\n";
}

Status RemoveIfPresent(FileSystem& files, const std::string& path) {
  Status status = files.Remove(path);
  // A file that was not there is no failure; one that stays is.
  if (status.ok() || files.Stat(path) == EntryKind::None) return Status::Ok();
  return WorkFileFailure(status);
}

Status OpenWorkDirectory(FileSystem& files, const std::string& databaseDir, WorkDirectory* work) {
  work->prefix = databaseDir;
  work->temporary = false;
  // Comes after prefix and temporary are set, which it reads, and before PrepareIn creates the
  // first file, so that file is already covered.
  RemoveOnSignal(files, work);
  Status inDatabase = PrepareIn(files, databaseDir);
  if (inDatabase.ok()) return inDatabase;

  std::string temporary;
  // With no temporary directory either, the caller gets the database directory's failure, the one
  // that names the place it asked for.
  if (!files.MakeTemporaryDirectory(&temporary).ok()) return inDatabase;
  work->prefix = temporary;
  work->temporary = true;
  RemoveOnSignal(files, work);
  return PrepareIn(files, temporary);
}

Status OpenTemporaryWorkDirectory(FileSystem& files, WorkDirectory* work) {
  work->prefix.clear();
  work->temporary = false;
  std::string temporary;
  if (Status status = files.MakeTemporaryDirectory(&temporary); !status.ok()) {
    return WorkFileFailure(status);
  }
  work->prefix = temporary;
  work->temporary = true;
  RemoveOnSignal(files, work);
  return PrepareIn(files, temporary);
}

Status CloseWorkDirectory(FileSystem& files, WorkDirectory& work) {
  Status status = RemoveWorkFiles(files, work.prefix);
  // The directory goes after the files in it. If both steps fail, the earlier failure is the one
  // reported.
  if (work.temporary) {
    std::string directory = work.prefix;
    if (!directory.empty()) directory.pop_back();
    Status removed = files.RemoveDirectory(directory);
    if (!removed.ok() && status.ok()) status = Status::Failure(removed.message());
  }
  // Dropped last, so a signal during the clean-up still finds its removals in place.
  work.removalsOnSignal.clear();
  return status;
}

Status RinListWriter::Open(FileSystem& files, const std::string& path) {
  path_ = path;
  if (Status status = files.OpenForWriting(path, &file_); !status.ok()) {
    // Keeps isOpen() false after a failed open, so that Add reports "not open".
    file_.reset();
    return WorkFileFailure(status);
  }
  return Status::Ok();
}

Status RinListWriter::Add(std::int32_t rin) {
  if (!file_) return Status::Failure("Work file " + path_ + ": not open");
  if (Status status = file_->Write(RinLine(rin)); !status.ok()) return WorkFileFailure(status);
  return Status::Ok();
}

Status RinListWriter::Close() {
  if (!file_) return Status::Ok();
  Status status = file_->Close();
  // Let go even when closing failed, so a second Close finds nothing open and succeeds.
  file_.reset();
  if (!status.ok()) return WorkFileFailure(status);
  return Status::Ok();
}

Status RinListReader::Open(FileSystem& files, const std::string& path) {
  path_ = path;
  if (Status status = files.OpenForReading(path, &file_); !status.ok()) {
    file_.reset();
    return WorkFileFailure(status);
  }
  return Status::Ok();
}

Status RinListReader::Next(std::int32_t* rin, bool* atEnd) {
  *rin = 0;
  *atEnd = true;
  if (!file_) return Status::Failure("Work file " + path_ + ": not open");
  std::string line;
  // A failed read also sets *atEnd, so a loop that tests only the end still stops; at the end and
  // on failure *rin is 0.
  if (Status status = file_->ReadLine(&line, atEnd); !status.ok()) {
    *atEnd = true;
    return WorkFileFailure(status);
  }
  if (!*atEnd) *rin = ReadLenientUnsignedSaturating(line);
  return Status::Ok();
}

Status WriteSingleRinList(FileSystem& files, const std::string& path, std::int32_t rin) {
  if (Status status = files.WriteFile(path, RinLine(rin)); !status.ok()) {
    return WorkFileFailure(status);
  }
  return Status::Ok();
}

}  // namespace kinspan
