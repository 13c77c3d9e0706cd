#ifndef KINSPAN_REPORT_REPORT_FILE_H_
#define KINSPAN_REPORT_REPORT_FILE_H_

#include <string>
#include <string_view>
#include <utility>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// Whatever receives the lines that the report file would: the interactive
// program appends them to the file the user named, a headless run sends
// them to standard output or a file of its own. Both run the same report.
class ReportFile {
 public:
  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  virtual ~ReportFile() = default;
  // One or more whole lines, CP437, each ended by CR LF: the lines of one
  // write of the report (a title, a heading, a relative's line).
  virtual Status Append(std::string_view lines) = 0;
};

// The report file of the interactive program: opened for appending, written
// and closed on every write, so the file holds every line written so far
// even if the program is stopped.
class AppendingReportFile : public ReportFile {
 public:
  AppendingReportFile(FileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {}
  Status Append(std::string_view lines) override { return files_.AppendFile(path_, lines); }
  const std::string& path() const { return path_; }

 private:
  FileSystem& files_;
  std::string path_;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_FILE_H_
