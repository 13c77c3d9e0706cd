#ifndef KINSPAN_REPORT_REPORT_FILE_H_
#define KINSPAN_REPORT_REPORT_FILE_H_

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"
#include "output/report_events.h"
#include "output/text_sinks.h"

namespace kinspan {

// Whatever receives the report file's events: the interactive program
// appends their lines to the file the user named, a headless run sends
// them to standard output or a file of its own, and the whole-document
// formats keep the events until the end. All run the same report.
class ReportFile {
 public:
  ReportFile() = default;
  ReportFile(const ReportFile&) = delete;
  ReportFile& operator=(const ReportFile&) = delete;
  virtual ~ReportFile() = default;
  // One event of the report. By default its code page 437 lines are
  // appended (nothing for an event without lines).
  virtual Status Write(const ReportEvent& event) {
    const std::string lines = Cp437FileText(event);
    return lines.empty() ? Status::Ok() : Append(lines);
  }
  // One or more whole lines, CP437, each ended by CR LF: the lines of one
  // write of the report (a title, a heading, a relative's line).
  virtual Status Append(std::string_view lines) = 0;
  // Ends one report and writes out what is still buffered. Returns a
  // write failure that only this last write met (a buffered write can
  // fail here, after every Append returned Ok); Ok otherwise.
  virtual Status Close() { return Status::Ok(); }
};

// The report file of the interactive program: opened for appending at the
// first write of a report (its title), written through the file's buffer,
// and closed at the report's end, so that one report is one open of the
// file. A write after Close opens it again.
class AppendingReportFile : public ReportFile {
 public:
  // `check` is run on the file each open reaches (see
  // FileSystem::OpenChecked).
  AppendingReportFile(FileSystem& files, std::string path, WriteCheck check = {})
      : files_(files), path_(std::move(path)), check_(std::move(check)) {}
  Status Append(std::string_view lines) override {
    if (!file_) {
      if (Status status = files_.OpenChecked(path_, WriteMode::Append, check_, &file_);
          !status.ok()) {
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
  WriteCheck check_;
  std::unique_ptr<OutputFile> file_;
};

// Each event's lines in UTF-8 (see Utf8FileText) to another report file.
class Utf8ReportFile : public ReportFile {
 public:
  Utf8ReportFile(ReportFile& bytes, LineEnding ending) : bytes_(bytes), ending_(ending) {}
  Status Write(const ReportEvent& event) override {
    const std::string lines = Utf8FileText(event, ending_);
    return lines.empty() ? Status::Ok() : bytes_.Append(lines);
  }
  Status Append(std::string_view lines) override { return bytes_.Append(lines); }
  Status Close() override { return bytes_.Close(); }

 private:
  ReportFile& bytes_;
  LineEnding ending_;
};

// Keeps the events of every report written to it, for a format that is one
// whole document, made when the last report is done.
class DocumentReportFile : public ReportFile {
 public:
  Status Write(const ReportEvent& event) override {
    events_.push_back(event);
    return Status::Ok();
  }
  // A document has no lines of its own to add to.
  Status Append(std::string_view) override { return Status::Ok(); }
  std::span<const ReportEvent> events() const { return events_; }

 private:
  std::vector<ReportEvent> events_;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_FILE_H_
