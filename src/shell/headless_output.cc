#include "shell/headless_output.h"

#include <memory>
#include <ostream>

#include "output/document_outline.h"

namespace kinspan {

namespace {

// The outline of the document the steps make, from a run of them that
// writes nothing: every report for a PDF, which counts its sheets; for
// HTML each report up to its title. Only a damaged database is told.
RunEnding OutlineSteps(const std::vector<HeadlessStep>& steps, FileSystem& database,
                       const OutputSettings& settings, CalendarDate today, ReportFormat format,
                       DocumentOutline* outline, std::ostream& err, ProgressLine& progress) {
  OutlineSink sink(format == ReportFormat::Pdf ? &settings.page : nullptr);
  ReportThread thread(settings, today);
  RunEnding ending;
  for (const HeadlessStep& step : steps) {
    if (!step.skipped.empty()) continue;
    const ReportEnd end = RunOneReport(database, thread, sink, step.rin);
    if (end.fatal && !TellStep(step, end, err, progress, &ending)) return ending;
  }
  *outline = sink.Finish();
  return ending;
}

}  // namespace

Status HeadlessOutput::Write(std::string_view bytes) {
  Status status = Status::Ok();
  if (ended_) {
    status = Status::Failure(name_ + ": written after its end");
  } else if (file_ != nullptr) {
    status = file_->Write(bytes);
  } else {
    stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!*stream_) status = StreamWriteFailure(*stream_, name_);
  }
  if (!status.ok()) failed_ = true;
  if (!bytes.empty()) wrote_ = true;
  return status;
}

Status HeadlessOutput::Close() {
  if (ended_) return closed_;
  ended_ = true;
  // A failed write sticks to the file, and Close gives it again.
  closed_ = file_ != nullptr ? file_->Close() : FlushStream(*stream_, name_);
  file_.reset();
  return closed_;
}

void HeadlessOutput::Discard() {
  if (ended_) return;
  ended_ = true;
  if (file_ != nullptr) {
    file_.reset();
  } else {
    (void)FlushStream(*stream_, name_);
  }
}

bool CloseOutput(HeadlessOutput& output, std::ostream& err) {
  Status closed = output.Close();
  if (!closed.ok() && !output.failed()) err << "kinspan: " << closed.message() << "\n";
  return closed.ok();
}

int EndOutput(HeadlessOutput& output, const RunEnding& ending, std::ostream& err) {
  if (ending.abort || ending.written == 0) {
    output.Discard();
    return ending.abort ? kHeadlessSomeNotWritten : ending.exitCode;
  }
  return CloseOutput(output, err) ? ending.exitCode : kHeadlessSomeNotWritten;
}

RunEnding RunDocument(const std::vector<HeadlessStep>& steps, FileSystem& database,
                      const OutputSettings& settings, CalendarDate today, ReportFormat format,
                      HeadlessOutput& output, std::ostream& err, ProgressLine& progress) {
  FormatOptions options{.page = settings.page, .batch = steps.size() > 1};
  DocumentOutline outline;
  if (RunEnding outlined =
          OutlineSteps(steps, database, settings, today, format, &outline, err, progress);
      outlined.abort) {
    return outlined;
  }
  options.outline = outline;
  const std::unique_ptr<ReportSink> document = SinkFor(format, output, options);
  RunEnding ending = RunReportsInOrder(steps, database, settings, today, *document, err, progress);
  progress.Clear();
  if (ending.abort) return ending;
  // A file is left as it was when no report has a title; standard output
  // gets the empty page.
  if (ending.written == 0 && !output.isStandardOutput()) return ending;
  if (Status written = document->Close(); !written.ok()) {
    err << "kinspan: " << (output.isStandardOutput() ? "" : "cannot write ") << written.message()
        << "\n";
    ending.exitCode = kHeadlessSomeNotWritten;
    ending.abort = true;
  }
  return ending;
}

}  // namespace kinspan
