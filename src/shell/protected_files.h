#ifndef KINSPAN_SHELL_PROTECTED_FILES_H_
#define KINSPAN_SHELL_PROTECTED_FILES_H_

#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// A file that a report may never be written to, and why.
struct ProtectedFile {
  std::string path;
  std::string reason;  // "a file of the database"
};

// Whether two identities are one file: the same directory and a name that
// differs at most in letter case (a file not made yet is the one that
// would be made there, a link is the file it stands for), else the same
// device and inode when both exist.
bool SameFile(const FileIdentity& a, const FileIdentity& b);

// Whether the two paths lead to one file. Fails when either cannot be
// looked at.
Status SameFile(FileSystem& files, const std::string& a, const std::string& b, bool* same);

// The files that Kinspan reads or keeps in a database directory: the
// three database files and KINSPN.CFG; and the GEDCOM file the database
// was read from, when it was.
std::vector<ProtectedFile> DatabaseDirectoryFiles(const std::string& databaseDir,
                                                  const std::string& gedcomFile = "");

// Ok when the report may go to `reportPath`; else a one-line failure
// naming the file and why: "NAME2.DAT is a file of the database; ...",
// or "OUT.TXT is NAME2.DAT, a file of the database; ..." for a link. A
// protected file that cannot be looked at is not one the report can
// reach; a report path that cannot be looked at fails with its reason.
Status CheckReportFile(FileSystem& files, const std::string& reportPath,
                       const std::string& shownName, const std::vector<ProtectedFile>& guarded);

// The same refusal as a check of what is opened or replaced (see
// FileSystem::OpenChecked), so that a name changed after CheckReportFile
// still cannot lead a report into a guarded file.
WriteCheck ReportFileCheck(FileSystem& files, const std::string& shownName,
                           std::vector<ProtectedFile> guarded);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_PROTECTED_FILES_H_
