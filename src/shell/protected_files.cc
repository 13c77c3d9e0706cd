/*
 * Refuses to let a report go to a file that must be kept, by comparing file identities rather than
 * the spelling of paths. DatabaseDirectoryFiles lists the guarded files; CheckReportFile tests a
 * path against such a list, and ReportFileCheck packs the same test for the identity of what is
 * being opened. Both end in RefuseGuarded, so their messages agree.
 */
#include "shell/protected_files.h"

#include "database/readers.h"
#include "host/dos_path.h"
#include "shell/configuration.h"

namespace kinspan {

namespace {

// A colon also separates, so "C:NAME2.DAT" gives "NAME2.DAT"; a path without a separator comes
// back whole.
std::string LastName(const std::string& path) {
  std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace

bool SameFile(const FileIdentity& a, const FileIdentity& b) {
  if (a.directory == b.directory && FoldCase(a.name) == FoldCase(b.name)) return true;
  // Device and inode count only when both files exist; two files not yet made can match by
  // directory and name alone.
  return a.exists && b.exists && a.device == b.device && a.inode == b.inode;
}

namespace {

// The failure for the first guarded file that `report` is, or Ok. A
// guarded file that cannot be looked at is not one the report can reach.
Status RefuseGuarded(FileSystem& files, const FileIdentity& report, const std::string& shownName,
                     const std::vector<ProtectedFile>& guarded) {
  for (const ProtectedFile& file : guarded) {
    FileIdentity other;
    if (!files.Identify(file.path, &other).ok()) continue;
    if (!SameFile(report, other)) continue;
    std::string what = file.reason;
    // The guarded name is added only when the shown name differs by more than letter case, as it
    // does through a link.
    if (const std::string name = LastName(file.path);
        FoldCase(LastName(shownName)) != FoldCase(name)) {
      what = name + ", " + what;
    }
    return Status::Failure(shownName + " is " + what + ": not a report file.");
  }
  return Status::Ok();
}

}  // namespace

Status SameFile(FileSystem& files, const std::string& a, const std::string& b, bool* same) {
  *same = false;
  FileIdentity first;
  FileIdentity second;
  if (Status status = files.Identify(a, &first); !status.ok()) return status;
  if (Status status = files.Identify(b, &second); !status.ok()) return status;
  *same = SameFile(first, second);
  return Status::Ok();
}

std::vector<ProtectedFile> DatabaseDirectoryFiles(const std::string& databaseDir,
                                                  const std::string& gedcomFile) {
  const std::string database = "a file of the database";
  // The names are joined on directly, so databaseDir must end in a separator.
  std::vector<ProtectedFile> files = {
      {databaseDir + kNameFile, database},
      {databaseDir + kIndividualFile, database},
      {databaseDir + kMarriageFile, database},
      {databaseDir + kConfigurationFileName, "the printer settings file"},
  };
  if (!gedcomFile.empty()) files.push_back({gedcomFile, "the GEDCOM file of the database"});
  return files;
}

Status CheckReportFile(FileSystem& files, const std::string& reportPath,
                       const std::string& shownName, const std::vector<ProtectedFile>& guarded) {
  FileIdentity report;
  if (Status status = files.Identify(reportPath, &report); !status.ok()) return status;
  return RefuseGuarded(files, report, shownName, guarded);
}

WriteCheck ReportFileCheck(FileSystem& files, const std::string& shownName,
                           std::vector<ProtectedFile> guarded) {
  // The check owns its name and list but refers to `files`, which must outlive it. Guarded files
  // are identified anew at each call.
  return [&files, shownName, guarded = std::move(guarded)](const FileIdentity& report) {
    return RefuseGuarded(files, report, shownName, guarded);
  };
}

}  // namespace kinspan
