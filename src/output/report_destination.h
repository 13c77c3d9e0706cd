#ifndef KINSPAN_OUTPUT_REPORT_DESTINATION_H_
#define KINSPAN_OUTPUT_REPORT_DESTINATION_H_

#include <memory>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// Where the bytes of a report file go: a file, standard output, a buffer.
// A failure names the destination ("C:\PAF\PRINT.DAT: disk full").
class ReportDestination {
 public:
  ReportDestination() = default;
  ReportDestination(const ReportDestination&) = delete;
  ReportDestination& operator=(const ReportDestination&) = delete;
  virtual ~ReportDestination() = default;
  // More bytes, after those written before.
  virtual Status Write(std::string_view bytes) = 0;
  // A report, or a notice between reports, is written whole.
  virtual Status EndReport() { return Status::Ok(); }
  // The run is over; nothing is written after.
  virtual Status Close() { return Status::Ok(); }
  // The destination in messages: a path, or "standard output".
  virtual std::string name() const = 0;
};

// The interactive program's text report file: opened for appending at the
// first write of each report, written through the file's buffer, and
// closed at the report's end, so that one report is one open of the file
// and the file holds every report written so far. A failed write drops the
// open file; a write after that opens it again. `check` is run on the
// file each open reaches, before a byte is written (see
// FileSystem::OpenChecked).
class AppendingFile : public ReportDestination {
 public:
  AppendingFile(FileSystem& files, std::string path, WriteCheck check = {})
      : files_(files), path_(std::move(path)), check_(std::move(check)) {}
  Status Write(std::string_view bytes) override;
  Status EndReport() override;
  Status Close() override { return EndReport(); }
  std::string name() const override { return path_; }

 private:
  FileSystem& files_;
  std::string path_;
  WriteCheck check_;
  std::unique_ptr<OutputFile> file_;
};

// A file that a whole document replaces in one step: the writes go to a
// new file beside the name, which Close renames onto the name as given
// after `check` has passed what it replaces (see FileSystem::OpenReplacing).
// A destination dropped without Close, or closed with nothing written,
// leaves the file as it was.
class ReplacedFile : public ReportDestination {
 public:
  ReplacedFile(FileSystem& files, std::string path, WriteCheck check = {})
      : files_(files), path_(std::move(path)), check_(std::move(check)) {}
  Status Write(std::string_view bytes) override;
  Status Close() override;
  std::string name() const override { return path_; }

 private:
  FileSystem& files_;
  std::string path_;
  WriteCheck check_;
  std::unique_ptr<OutputFile> file_;
  Status failure_ = Status::Ok();
};

// Keeps every byte written, for tests.
class MemoryDestination : public ReportDestination {
 public:
  explicit MemoryDestination(std::string name = "memory") : name_(std::move(name)) {}
  Status Write(std::string_view bytes) override {
    bytes_.append(bytes);
    ++writes_;
    return Status::Ok();
  }
  Status EndReport() override {
    ++reports_;
    return Status::Ok();
  }
  std::string name() const override { return name_; }
  const std::string& bytes() const { return bytes_; }
  int writes() const { return writes_; }
  int reports() const { return reports_; }  // EndReport calls

 private:
  std::string name_;
  std::string bytes_;
  int writes_ = 0;
  int reports_ = 0;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_REPORT_DESTINATION_H_
