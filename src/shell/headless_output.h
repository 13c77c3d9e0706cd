#ifndef KINSPAN_SHELL_HEADLESS_OUTPUT_H_
#define KINSPAN_SHELL_HEADLESS_OUTPUT_H_

#include <memory>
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

// Standard output, or the output file opened for the run (see
// OpenHeadlessOutput): the report file's bytes as they are given. A named
// file is written beside its name and takes its place at Close, so that
// the name never holds half a run; a device or a pipe is written in place.
class HeadlessOutput : public ReportDestination {
 public:
  // Standard output.
  HeadlessOutput(std::ostream* stream, std::string name)
      : stream_(stream), name_(std::move(name)) {}
  // The --output file, as FileSystem::OpenReplacing opened it.
  HeadlessOutput(std::unique_ptr<OutputFile> file, std::string name)
      : file_(std::move(file)), name_(std::move(name)) {}

  Status Write(std::string_view bytes) override;
  // Puts the output file in place, or flushes standard output, which is
  // buffered: a full device may only refuse there. Only the first call
  // acts; a later one gives its answer again.
  Status Close() override;
  // Ends the run's output without keeping it: a file written aside is
  // removed, leaving the file named as it was; standard output is
  // flushed, since what it was given is gone already.
  void Discard();
  std::string name() const override { return name_; }
  // A write has failed, and the report that met it has said so.
  bool failed() const { return failed_; }
  bool wrote() const { return wrote_; }
  bool isStandardOutput() const { return stream_ != nullptr; }

 private:
  std::ostream* stream_ = nullptr;
  std::unique_ptr<OutputFile> file_;
  std::string name_;
  bool failed_ = false;
  bool wrote_ = false;
  bool ended_ = false;
  Status closed_ = Status::Ok();
};

// Closes the output: the output file put in place, or standard output
// flushed. False when it meets a write error; the error is told once, so
// not again when a report has told it already.
bool CloseOutput(HeadlessOutput& output, std::ostream& err);

// A whole document made at once written to the output, which is then put
// in place (see CloseOutput). A failure is told ("cannot write" for a
// file) and the output discarded. False after a failure.
bool WriteWholeOutput(HeadlessOutput& output, std::string_view bytes, std::ostream& err);

// The end of a run of reports: the output is kept (see CloseOutput) when
// the run wrote a report and went to its end; else it is discarded, and
// an existing output file keeps what it held. The exit code.
int EndOutput(HeadlessOutput& output, const RunEnding& ending, std::ostream& err);

// The reports as one whole document in `format` on this thread, written
// to `output` as they come, once a first run of them on `jobs` threads
// has given its outline (see OutlineSink): the reports that have a title,
// the sheets of a PDF. A damaged database stops that first run before
// anything is written. A failure to write the document is told and counts
// in the exit code; the output is left for EndOutput.
RunEnding RunDocument(const std::vector<HeadlessStep>& steps, const FamilyForm& form, int jobs,
                      const OutputSettings& settings, CalendarDate today, ReportFormat format,
                      HeadlessOutput& output, std::ostream& err, ProgressLine& progress);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_OUTPUT_H_
