#include "report/report_lock.h"

#include "text/paths.h"

namespace kinspan {

ReportLock TakeReportLock(FileSystem& files, const std::string& databaseDir) {
  ReportLock lock;
  (void)files.LockFile(databaseDir + kReportLockFile, kReportLockPatience, &lock.held,
                       &lock.busy);
  return lock;
}

Status OpenLockedWorkDirectory(FileSystem& files, const std::string& databaseDir,
                               const ReportLock& lock, WorkDirectory* work) {
  if (lock.held) return OpenWorkDirectory(files, databaseDir, work);
  return OpenTemporaryWorkDirectory(files, work);
}

std::string ReportRunningMessage(const std::string& databaseDir) {
  std::string directory = databaseDir;
  // The directory as the user knows it: no separator at its end, unless
  // it is a drive's root.
  if (directory.size() > 1 && EndsWithSeparator(directory) &&
      directory[directory.size() - 2] != ':') {
    directory.pop_back();
  }
  return "Another report is running in " + directory;
}

}  // namespace kinspan
