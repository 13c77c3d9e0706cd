#include "import/import_job.h"

#include <array>
#include <memory>
#include <mutex>
#include <vector>

#include "database/readers.h"
#include "database/unfinished_import.h"
#include "import/imported_database.h"
#include "import/paf_writer.h"
#include "text/paths.h"

namespace kinspan {

namespace {

constexpr std::array<const char*, 3> kDatabaseFiles = {kNameFile, kIndividualFile, kMarriageFile};
constexpr char kBackupPrefix[] = "OLD-";

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && EndsWithSeparator(path)) path.pop_back();
  return path;
}

std::string Join(const std::string& directory, const std::string& name) {
  if (EndsWithSeparator(directory)) return directory + name;
  return directory + "/" + name;
}

bool HoldsDatabase(FileSystem& files, const std::string& directory) {
  for (const char* name : kDatabaseFiles) {
    if (files.Stat(Join(directory, name)) == EntryKind::File) return true;
  }
  return false;
}

constexpr std::size_t kReadPieceBytes = 1 << 20;

// The file piece by piece. Something that cannot be read at an offset (a
// pipe) is read whole instead. A failure is kept in *failure as well.
GedcomSource FileSource(FileSystem& files, const std::string& path, Status* failure,
                        const std::function<bool()>& stopRequested) {
  struct Position {
    std::uint64_t offset = 0;
    bool atEnd = false;
  };
  auto position = std::make_shared<Position>();
  return [&files, path, failure, position, stopRequested](std::string* bytes) {
    bytes->clear();
    if (position->atEnd) return Status::Ok();
    if (stopRequested && stopRequested()) {
      *failure = Status::Failure("the import was interrupted");
      return *failure;
    }
    Status status = files.ReadAt(path, position->offset, kReadPieceBytes, bytes);
    bool whole = false;
    if (!status.ok() && position->offset == 0) {
      status = files.ReadFile(path, bytes);
      whole = true;
    }
    if (!status.ok()) {
      *failure = status;
      return status;
    }
    position->offset += bytes->size();
    position->atEnd = whole || bytes->size() < kReadPieceBytes;
    return Status::Ok();
  };
}

// Whether the path is a file of the size it says: a device such as
// /dev/zero reads on past it, a pipe cannot be read at an offset.
bool ReadsAsSized(FileSystem& files, const std::string& path, std::uint64_t* size) {
  FileIdentity identity;
  std::string probe;
  if (!files.ReadAt(path, 0, 1, &probe).ok() || !files.Identify(path, &identity).ok()) {
    return false;
  }
  *size = identity.size;
  return files.ReadAt(path, identity.size, 1, &probe).ok() && probe.empty();
}

// The GEDCOM file read a range at a time from the reading's threads, so
// that it is never held whole; anything else (a pipe, a device) piece by
// piece. A failed read, or a stop asked for between two reads, ends the
// reading and is kept in *failure.
GedcomImport ReadGedcomFile(FileSystem& files, const std::string& path,
                            const std::function<bool()>& stopRequested, Status* failure) {
  GedcomFile file;
  if (!ReadsAsSized(files, path, &file.size)) {
    return ImportGedcom(FileSource(files, path, failure, stopRequested));
  }
  std::mutex guard;  // of *failure and of stopRequested, asked from any thread
  file.read = [&](std::uint64_t offset, std::size_t length, std::string* buffer,
                  std::string_view* bytes) {
    {
      std::lock_guard<std::mutex> lock(guard);
      if (!failure->ok()) return *failure;
      if (stopRequested && stopRequested()) {
        *failure = Status::Failure("the import was interrupted");
        return *failure;
      }
    }
    Status status = files.ReadAt(path, offset, length, buffer);
    *bytes = *buffer;
    if (!status.ok()) {
      std::lock_guard<std::mutex> lock(guard);
      if (failure->ok()) *failure = status;
    }
    return status;
  };
  GedcomReadOptions options;
  options.maxRecords = kMaxRecordNumber;
  return ReadGedcom(file, options);
}

// A directory beside the target that does not exist yet.
Status MakeWorkDirectory(FileSystem& files, const std::string& directory, std::string* work) {
  for (int attempt = 1; attempt <= 100; ++attempt) {
    std::string candidate = directory + ".kinspan-import";
    if (attempt > 1) candidate += "-" + std::to_string(attempt);
    if (files.Stat(candidate) != EntryKind::None) continue;
    Status status = files.MakeDirectory(candidate);
    if (status.ok()) *work = candidate;
    return status;
  }
  return Status::Failure(directory + ".kinspan-import: too many left from earlier runs");
}

// Removes what the import put in its work directory, and the directory.
bool RemoveWorkDirectory(FileSystem& files, const std::string& work) {
  for (const char* name : kDatabaseFiles) {
    for (const std::string& file :
         {Join(work, name), Join(work, kBackupPrefix + std::string(name))}) {
      if (files.Stat(file) != EntryKind::None) (void)files.Remove(file);
    }
  }
  return files.RemoveDirectory(work).ok();
}

// The work directories an unfinished import named in its marker.
std::vector<std::string> EarlierWork(FileSystem& files, const std::string& marker) {
  std::vector<std::string> work;
  std::unique_ptr<InputFile> file;
  if (!files.OpenForReading(marker, &file).ok()) return work;
  std::string line;
  bool atEnd = false;
  while (file->ReadLine(&line, &atEnd).ok() && !atEnd) {
    if (line.starts_with("work ")) work.push_back(line.substr(5));
  }
  return work;
}

// The marker's text: what it means, the work directories to remove once
// a later import has finished, and the new files' sizes.
std::string MarkerText(FileSystem& files, const std::string& work,
                       const std::vector<std::string>& earlierWork) {
  std::string text =
      "kinspan-import has not finished replacing the database in this directory;\n"
      "kinspan-import --force finishes it.\n";
  for (const std::string& earlier : earlierWork) text += "work " + earlier + "\n";
  text += "work " + work + "\n";
  for (const char* name : kDatabaseFiles) {
    FileIdentity fresh;
    (void)files.Identify(Join(work, name), &fresh);
    text += std::string(name) + " " + std::to_string(fresh.size) + "\n";
  }
  return text;
}

// Moves the new files from `work` into `directory`, setting the old ones
// aside in `work` first, with the marker in the directory from before the
// first move to after the last. On a failure puts everything back as it
// was, the marker of an earlier unfinished import included.
Status Install(FileSystem& files, const std::string& work, const std::string& directory,
               bool unfinished, const std::vector<std::string>& earlierWork) {
  const std::string marker = Join(directory, kImportMarkerFile);
  std::string earlierMarker;
  if (unfinished) (void)files.ReadFile(marker, &earlierMarker);
  if (Status written = files.WriteFile(marker, MarkerText(files, work, earlierWork));
      !written.ok()) {
    return written;
  }
  struct Step {
    std::string target, fresh, backup;
    bool hadOld = false, movedOld = false, placed = false;
  };
  std::array<Step, 3> steps;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    steps[i].target = Join(directory, kDatabaseFiles[i]);
    steps[i].fresh = Join(work, kDatabaseFiles[i]);
    steps[i].backup = Join(work, kBackupPrefix + std::string(kDatabaseFiles[i]));
    steps[i].hadOld = files.Stat(steps[i].target) == EntryKind::File;
  }
  Status failure = Status::Ok();
  for (Step& step : steps) {
    if (step.hadOld) {
      failure = files.Rename(step.target, step.backup);
      if (!failure.ok()) break;
      step.movedOld = true;
    }
    failure = files.Rename(step.fresh, step.target);
    if (!failure.ok()) break;
    step.placed = true;
  }
  // A marker that cannot go would leave a whole database refused: the
  // import fails and puts the old one back instead.
  if (failure.ok()) failure = files.Remove(marker);
  if (failure.ok()) return failure;
  bool restored = true;
  for (Step& step : steps) {
    if (step.placed) restored &= files.Rename(step.target, step.fresh).ok();
    if (step.movedOld) restored &= files.Rename(step.backup, step.target).ok();
  }
  if (restored) {
    restored = unfinished ? files.WriteFile(marker, earlierMarker).ok() : files.Remove(marker).ok();
  }
  if (!restored) {
    return Status::Failure(failure.message() + "; the database in " + directory +
                           " may be incomplete: its old files are in " + work);
  }
  return failure;
}

}  // namespace

ImportReport ImportGedcomFile(FileSystem& files, const std::string& gedcomPath,
                              const std::string& directoryPath, const ImportOptions& options) {
  ImportReport report;
  std::string directory = WithoutTrailingSeparators(directoryPath);
  auto fail = [&](std::string error) {
    report.status = Status::Failure(std::move(error));
    return report;
  };

  EntryKind target = files.Stat(directory);
  if (target == EntryKind::File) return fail(directory + " is a file, not a directory");
  const std::string marker = Join(directory, kImportMarkerFile);
  const bool unfinished = target == EntryKind::Directory && files.Stat(marker) == EntryKind::File;
  if (unfinished && !options.force) {
    return fail(directory +
                " holds a database that an import did not finish replacing; "
                "--force finishes it");
  }
  if (target == EntryKind::Directory && !options.force && HoldsDatabase(files, directory)) {
    return fail(directory + " already holds a database; --force replaces it");
  }
  std::vector<std::string> earlierWork;
  if (unfinished) earlierWork = EarlierWork(files, marker);
  Status readFailure;
  report.gedcom =
      ReadGedcomFile(files, gedcomPath, options.stopRequested, &readFailure);
  if (!readFailure.ok()) {
    if (options.stopRequested && options.stopRequested()) return fail(readFailure.message());
    return fail("cannot read " + readFailure.message());
  }
  if (!report.gedcom.status.ok()) {
    std::string why = gedcomPath + ": " + report.gedcom.status.message();
    if (report.gedcom.beyondLimits) {
      why += "; kinspan " + gedcomPath + " opens a file of any size directly";
    }
    return fail(why);
  }

  PafDatabase database;
  if (Status status = ToPafDatabase(report.gedcom.records, &database); !status.ok()) {
    return fail(status.message());
  }
  report.individuals = report.gedcom.records.individualCount;
  report.individualRecords = report.gedcom.records.individualRecords();
  report.marriages = report.gedcom.records.marriageRecords();
  report.texts = static_cast<std::int32_t>(report.gedcom.records.names.nodes.size());
  report.gedcom.records = {};
  database.individualCount = static_cast<std::int32_t>(database.individuals.size());

  std::string work;
  if (Status status = MakeWorkDirectory(files, directory, &work); !status.ok()) {
    return fail("cannot make a work directory beside " + directory + ": " + status.message());
  }
  Status status = WritePafDatabase(files, work + "/", database);
  if (status.ok() && options.stopRequested && options.stopRequested()) {
    status = Status::Failure("the import was interrupted");
  }
  if (status.ok() && target == EntryKind::None) status = files.MakeDirectory(directory);
  if (status.ok()) status = Install(files, work, directory, unfinished, earlierWork);
  if (!status.ok()) {
    bool leaveWork = status.message().find(" may be incomplete") != std::string::npos;
    if (!leaveWork) RemoveWorkDirectory(files, work);
    if (target == EntryKind::None && files.Stat(directory) == EntryKind::Directory) {
      (void)files.RemoveDirectory(directory);
    }
    return fail(status.message());
  }
  if (!RemoveWorkDirectory(files, work)) {
    report.note = "could not remove the work directory " + work;
  }
  // What the unfinished import left aside is the old database's, now replaced.
  for (const std::string& earlier : earlierWork) {
    if (files.Stat(earlier) == EntryKind::Directory) {
      (void)RemoveWorkDirectory(files, earlier);
    }
  }
  return report;
}

namespace {

std::string Counted(std::size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string FormatImportSummary(const ImportReport& report, bool verbose) {
  const GedcomImport& gedcom = report.gedcom;
  std::string text;
  if (report.status.ok()) {
    const auto records = static_cast<std::size_t>(report.individualRecords);
    const auto individuals = static_cast<std::size_t>(report.individuals);
    text += Counted(individuals, "individual", "individuals");
    if (records != individuals) {
      text += " (RINs 1 to " + std::to_string(records) + ", " +
              std::to_string(records - individuals) + " deleted)";
    }
    text += ", " + Counted(static_cast<std::size_t>(report.marriages), "marriage", "marriages") +
            ", " + Counted(static_cast<std::size_t>(report.texts), "text", "texts") + "\n";
    text += gedcom.rinsFromXrefs ? "RINs are the file's @I<number>@ numbers\n"
                                 : "RINs are given in the order of the file\n";
  }
  const WarningLog& warnings = gedcom.warnings;
  int total = warnings.Total();
  if (total > 0) {
    text += Counted(total, "warning", "warnings") + ":\n";
    for (std::size_t k = 0; k < kWarningKindCount; ++k) {
      auto kind = static_cast<WarningKind>(k);
      if (int count = warnings.Count(kind)) {
        text += "  " + std::string(WarningKindName(kind)) + ": " + std::to_string(count) + "\n";
      }
    }
    if (verbose) {
      for (const ImportWarning& warning : warnings.warnings()) {
        text += "  " + FormatWarning(warning) + "\n";
      }
    } else {
      text += "(--verbose lists each one with its line number)\n";
    }
  }
  if (!report.note.empty()) text += report.note + "\n";
  return text;
}

}  // namespace kinspan
