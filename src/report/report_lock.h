#ifndef KINSPAN_REPORT_REPORT_LOCK_H_
#define KINSPAN_REPORT_REPORT_LOCK_H_

#include <chrono>
#include <memory>
#include <string>

#include "host/file_system.h"
#include "host/status.h"
#include "report/work_files.h"

namespace kinspan {

// Two reports from one database directory at once (two copies of the
// program) would empty and fill each other's work files and KS.IDX, and
// mix their lines in a report file they share. A report holds the lock
// of its database directory from before it touches a work file until
// after it has removed the last one.
inline constexpr char kReportLockFile[] = "KS.LCK";
// How long a report waits for one of another process to end.
inline constexpr std::chrono::milliseconds kReportLockPatience{2000};

struct ReportLock {
  std::unique_ptr<FileLock> held;  // none: the directory takes no lock file
  bool busy = false;               // another report holds it
};

// Takes the lock of the database directory, waiting a little while
// another report holds it.
ReportLock TakeReportLock(FileSystem& files, const std::string& databaseDir);

// The report's work directory under `lock`: the database directory when
// the lock is held there, else (a directory that takes no lock takes no
// work files either) a private temporary one. So the work files in the
// database directory are never touched without its lock.
Status OpenLockedWorkDirectory(FileSystem& files, const std::string& databaseDir,
                               const ReportLock& lock, WorkDirectory* work);

// "Another report is running in C:\PAF".
std::string ReportRunningMessage(const std::string& databaseDir);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_LOCK_H_
