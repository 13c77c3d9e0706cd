#include "shell/headless_jobs.h"

#include <algorithm>
#include <memory>

#include "util/ordered_jobs.h"

namespace kinspan {

namespace {

// A report's bytes, gathered in one buffer to be written in one piece.
class RecordingOutput : public ReportDestination {
 public:
  explicit RecordingOutput(std::string* bytes) : bytes_(bytes) {}
  Status Write(std::string_view bytes) override {
    bytes_->append(bytes);
    return Status::Ok();
  }
  std::string name() const override { return ""; }

 private:
  std::string* bytes_;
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
  std::string bytes;  // its storage kept for the next report in the slot
  ReportEnd end;
};

// Writes a made report in one write. When that fails, runs the report
// again on this thread, its first write given the failure, so that the
// report fails as it would on one thread: an output that fails is not
// kept, so what reached it before does not matter.
ReportEnd WriteOut(const MadeReport& made, const HeadlessStep& step, const FamilyForm& form,
                   ReportThread& spare, HeadlessOutput& output, TextForm textForm) {
  if (made.bytes.empty()) return made.end;
  Status status = output.Write(made.bytes);
  if (status.ok()) return made.end;
  ResumingOutput resume(output, 0, std::move(status));
  TextSink resumed(resume, textForm);
  return RunOneReport(form, spare, resumed, step.rin);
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
  std::vector<MadeReport> slots(std::min<std::size_t>(
      steps.size(), static_cast<std::size_t>(threads) * kReportsHeldPerJob));
  RunEnding ending;
  RunOrderedJobs(
      steps.size(), threads, slots.size(),
      [&](int worker, std::size_t index) {
        MadeReport& made = slots[index % slots.size()];
        made.bytes.clear();
        made.end = ReportEnd{};
        if (!steps[index].skipped.empty()) return;
        RecordingOutput recording(&made.bytes);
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
