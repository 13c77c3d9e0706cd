#include "shell/headless_output.h"

#include <algorithm>
#include <memory>
#include <ostream>

#include "util/ordered_jobs.h"
#include "output/document_outline.h"
#include "shell/headless_jobs.h"

namespace kinspan {

namespace {

// One step's part of the outline, made on a worker thread.
struct StepOutline {
  DocumentOutline outline;
  ReportEnd end;
};

// The outline of the document the steps make, from a run of them on
// `jobs` threads that writes nothing: every report for a PDF, which
// counts its sheets; for HTML each report up to its title, or with the
// spouses up to its first spouse line. A report's
// sheets do not depend on the reports before it, since each starts a job
// on a sheet of its own, so the parts add up. Only a damaged database is
// told.
RunEnding OutlineSteps(const std::vector<HeadlessStep>& steps, const FamilyForm& form, int jobs,
                       const OutputSettings& settings, CalendarDate today, ReportFormat format,
                       DocumentOutline* outline, std::ostream& err, ProgressLine& progress) {
  const PageGeometry* pages = format == ReportFormat::Pdf ? &settings.page : nullptr;
  const int threads = std::max(1, static_cast<int>(std::min<std::size_t>(steps.size(), jobs)));
  std::vector<std::unique_ptr<ReportThread>> workers(static_cast<std::size_t>(threads));
  for (auto& worker : workers) worker = std::make_unique<ReportThread>(settings, today);
  std::vector<StepOutline> slots(static_cast<std::size_t>(threads) * kReportsHeldPerJob);
  RunEnding ending;
  *outline = DocumentOutline{};
  RunOrderedJobs(
      steps.size(), threads, slots.size(),
      [&](int worker, std::size_t index) {
        StepOutline& made = slots[index % slots.size()];
        made = StepOutline{};
        if (!steps[index].skipped.empty()) return;
        OutlineSink sink(pages, settings.spouses);
        made.end =
            RunOneReport(form, *workers[static_cast<std::size_t>(worker)], sink, steps[index].rin);
        made.outline = sink.Finish();
      },
      [&](std::size_t index) {
        const StepOutline& made = slots[index % slots.size()];
        if (made.end.fatal) return TellStep(steps[index], made.end, err, progress, &ending);
        if (!outline->first) outline->first = made.outline.first;
        outline->reports += made.outline.reports;
        outline->sheets += made.outline.sheets;
        outline->spouseLines = outline->spouseLines || made.outline.spouseLines;
        return true;
      });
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

bool WriteWholeOutput(HeadlessOutput& output, std::string_view bytes, std::ostream& err) {
  Status written = output.Write(bytes);
  if (written.ok()) written = output.Close();
  if (written.ok()) return true;
  output.Discard();
  err << "kinspan: " << (output.isStandardOutput() ? "" : "cannot write ") << written.message()
      << "\n";
  return false;
}

int EndOutput(HeadlessOutput& output, const RunEnding& ending, std::ostream& err) {
  if (ending.abort || ending.written == 0) {
    output.Discard();
    return ending.abort ? kHeadlessSomeNotWritten : ending.exitCode;
  }
  return CloseOutput(output, err) ? ending.exitCode : kHeadlessSomeNotWritten;
}

RunEnding RunDocument(const std::vector<HeadlessStep>& steps, const FamilyForm& form, int jobs,
                      const OutputSettings& settings, CalendarDate today, ReportFormat format,
                      HeadlessOutput& output, std::ostream& err, ProgressLine& progress) {
  FormatOptions options{.page = settings.page, .batch = steps.size() > 1};
  DocumentOutline outline;
  if (RunEnding outlined =
          OutlineSteps(steps, form, jobs, settings, today, format, &outline, err, progress);
      outlined.abort) {
    return outlined;
  }
  options.outline = outline;
  const std::unique_ptr<ReportSink> document = SinkFor(format, output, options);
  RunEnding ending = RunReportsInOrder(steps, form, settings, today, *document, err, progress);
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
