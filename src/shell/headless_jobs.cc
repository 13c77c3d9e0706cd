#include "shell/headless_jobs.h"

#include <algorithm>
#include <memory>

#include "util/ordered_jobs.h"

namespace kinspan {

namespace {

// A report's writes back to back in one buffer, and where each ends:
// written out later in order, write by write.
struct RecordedWrites {
  std::string bytes;
  std::vector<std::size_t> ends;

  std::size_t size() const { return ends.size(); }
  std::string_view Write(std::size_t i) const {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(bytes).substr(begin, ends[i] - begin);
  }
  // Empties it, keeping its storage for the next report.
  void Clear() {
    bytes.clear();
    ends.clear();
  }
};

class RecordingOutput : public ReportDestination {
 public:
  explicit RecordingOutput(RecordedWrites* writes) : writes_(writes) {}
  Status Write(std::string_view bytes) override {
    writes_->bytes += bytes;
    writes_->ends.push_back(writes_->bytes.size());
    return Status::Ok();
  }
  std::string name() const override { return ""; }

 private:
  RecordedWrites* writes_;
};

// A report run again after one of its recorded writes failed: the writes
// before it were made already, the failed one answers as it did, and any
// after it go to the output, as they would have on one thread.
class ResumingOutput : public ReportDestination {
 public:
  ResumingOutput(ReportDestination& output, std::size_t made, Status failure)
      : output_(output), made_(made), failure_(std::move(failure)) {}
  Status Write(std::string_view bytes) override {
    const std::size_t write = seen_++;
    if (write < made_) return Status::Ok();
    if (write == made_) return failure_;
    return output_.Write(bytes);
  }
  std::string name() const override { return output_.name(); }

 private:
  ReportDestination& output_;
  std::size_t made_;
  Status failure_;
  std::size_t seen_ = 0;
};

// One report made on a worker thread, kept until its turn to be written.
struct MadeReport {
  RecordedWrites writes;
  ReportEnd end;
};

// Writes a made report's writes in order. On a failed write, runs the
// report again on this thread from that write on, so that the failure
// takes its course exactly as on one thread.
ReportEnd WriteOut(const MadeReport& made, const HeadlessStep& step, const FamilyForm& form,
                   ReportThread& spare, HeadlessOutput& output, TextForm textForm) {
  for (std::size_t i = 0; i < made.writes.size(); ++i) {
    Status status = output.Write(made.writes.Write(i));
    if (status.ok()) continue;
    ResumingOutput resume(output, i, std::move(status));
    TextSink resumed(resume, textForm);
    return RunOneReport(form, spare, resumed, step.rin);
  }
  return made.end;
}

}  // namespace

RunEnding RunReportsAtOnce(const std::vector<HeadlessStep>& steps, const FamilyForm& form, int jobs,
                           const OutputSettings& settings, CalendarDate today,
                           HeadlessOutput& output, TextForm textForm, std::ostream& err,
                           ProgressLine& progress) {
  const int threads = static_cast<int>(std::min<std::size_t>(steps.size(), jobs));
  std::vector<std::unique_ptr<ReportThread>> workers(static_cast<std::size_t>(threads));
  for (auto& worker : workers) worker = std::make_unique<ReportThread>(settings, today);
  ReportThread spare(settings, today);
  std::vector<MadeReport> slots(static_cast<std::size_t>(threads));
  RunEnding ending;
  RunOrderedJobs(
      steps.size(), threads, slots.size(),
      [&](int worker, std::size_t index) {
        MadeReport& made = slots[index % slots.size()];
        made.writes.Clear();
        made.end = ReportEnd{};
        if (!steps[index].skipped.empty()) return;
        RecordingOutput recording(&made.writes);
        TextSink sink(recording, textForm);
        made.end =
            RunOneReport(form, *workers[static_cast<std::size_t>(worker)], sink, steps[index].rin);
      },
      [&](std::size_t index) {
        const HeadlessStep& step = steps[index];
        progress.Show(index + 1);
        if (!step.skipped.empty()) return TellSkipped(step, err, progress, &ending);
        MadeReport& made = slots[index % slots.size()];
        const ReportEnd end = WriteOut(made, step, form, spare, output, textForm);
        return TellStep(step, end, err, progress, &ending);
      });
  return ending;
}

}  // namespace kinspan
