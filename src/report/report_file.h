#ifndef KINSPAN_REPORT_REPORT_FILE_H_
#define KINSPAN_REPORT_REPORT_FILE_H_

#include <memory>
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
  // The end of one report: what is still held is written out. The first
  // failure of the report's writes that Append has not told yet.
  virtual Status Close() { return Status::Ok(); }
};

// The report file of the interactive program: opened for appending at the
// first write of a report (its title), written through the file's buffer,
// and closed at the report's end, so that one report is one open of the
// file. A write after Close opens it again.
class AppendingReportFile : public ReportFile {
 public:
  AppendingReportFile(FileSystem& files, std::string path)
      : files_(files), path_(std::move(path)) {}
  Status Append(std::string_view lines) override {
    if (!file_) {
      if (Status status = files_.OpenForAppending(path_, &file_); !status.ok()) {
        file_.reset();
        return status;
      }
    }
    return file_->Write(lines);
  }
  Status Close() override {
    if (!file_) return Status::Ok();
    Status status = file_->Close();
    file_.reset();
    return status;
  }
  const std::string& path() const { return path_; }

 private:
  FileSystem& files_;
  std::string path_;
  std::unique_ptr<OutputFile> file_;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_FILE_H_
