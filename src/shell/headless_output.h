#ifndef KINSPAN_SHELL_HEADLESS_OUTPUT_H_
#define KINSPAN_SHELL_HEADLESS_OUTPUT_H_

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/clock.h"
#include "host/fd_output_buffer.h"
#include "host/file_system.h"
#include "host/status.h"
#include "output/report_destination.h"
#include "output/report_format.h"
#include "report/output_settings.h"
#include "shell/headless_steps.h"
#include "shell/progress_line.h"

namespace kinspan {

// Standard output, or the output file opened for the run: the report
// file's bytes as they are given.
class HeadlessOutput : public ReportDestination {
 public:
  HeadlessOutput(std::ostream* stream, OutputFile* file, std::string name)
      : stream_(stream), file_(file), name_(std::move(name)) {}

  Status Write(std::string_view bytes) override {
    Status status = Status::Ok();
    if (file_ != nullptr) {
      status = file_->Write(bytes);
    } else {
      stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!*stream_) status = StreamWriteFailure(*stream_, name_);
    }
    if (!status.ok()) failed_ = true;
    return status;
  }
  // Closes the output file, or flushes standard output, which is buffered:
  // a full device may only refuse there.
  Status Close() override {
    if (file_ != nullptr) {
      // A failed write sticks to the file, and Close gives it again.
      return file_->Close();
    }
    return FlushStream(*stream_, name_);
  }
  std::string name() const override { return name_; }
  // A write has failed, and the report that met it has said so.
  bool failed() const { return failed_; }

 private:
  std::ostream* stream_;
  OutputFile* file_;
  std::string name_;
  bool failed_ = false;
};

// Closes the output: the output file, or standard output flushed. False
// when it meets a write error; the error is told once, so not again when a
// report has told it already.
bool CloseOutput(HeadlessOutput& output, std::ostream& err);

// The reports as one whole document in `format`, made on this thread once
// every report is done: it replaces `outputFile` in one step, or goes to
// standard output when there is none. What it replaces is checked with
// `check` first. A failure to write it is told and counts in the exit code.
RunEnding RunDocument(const std::vector<HeadlessStep>& steps, const FamilyForm& form,
                      FileSystem& files, const OutputSettings& settings, CalendarDate today,
                      ReportFormat format, const std::string& outputFile, const WriteCheck& check,
                      HeadlessOutput& standardOutput, std::ostream& err, ProgressLine& progress);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_OUTPUT_H_
