/*
 * Turns the RINs named on a headless command line into an ordered list of steps, then runs their
 * reports in that order. CollectSteps builds the list. RunReportsInOrder sends a step whose
 * `skipped` text is set to TellSkipped, and any other through RunOneReport to TellStep. Both
 * record what happened in one RunEnding, whose exit code never returns to its starting value, so a
 * later success can't hide an earlier failure.
 */
#include "shell/headless_steps.h"

#include <algorithm>
#include <limits>
#include <ostream>

#include "host/fatal_error.h"
#include "text/printable.h"
#include "shell/batch_file.h"

namespace kinspan {

namespace {

// The steps of a batch file, read whole before the first report.
Status AddBatchSteps(FileSystem& files, const std::string& path, std::vector<HeadlessStep>* steps) {
  std::vector<BatchLine> lines;
  if (Status status = ReadBatchFile(files, path, &lines); !status.ok()) {
    return Status::Failure("cannot read the batch file " + status.message());
  }
  for (const BatchLine& line : lines) {
    HeadlessStep step;
    if (!line.hasNumber) {
      step.skipped = path + " line " + std::to_string(line.number) +
                     " skipped: it holds no number: " + EscapeControlBytes(line.text);
    } else {
      // The clamp has to come before the narrowing cast. 99999999999 becomes 2147483647, which no
      // longer equals `line.value`, so `shown` keeps the typed text; a plain cast could wrap round
      // to a small number that names a real record.
      constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
      constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
      step.rin = static_cast<std::int32_t>(std::clamp(line.value, kLow, kHigh));
      step.shown = step.rin == line.value ? std::to_string(step.rin) : line.typed;
    }
    steps->push_back(std::move(step));
  }
  return Status::Ok();
}

}  // namespace

Status CollectSteps(FileSystem& files, const std::vector<RinSource>& sources,
                    std::vector<HeadlessStep>* steps, std::vector<ProtectedFile>* guarded) {
  for (const RinSource& source : sources) {
    if (!source.fromBatch) {
      steps->push_back(
          {source.rin, source.shown.empty() ? std::to_string(source.rin) : source.shown, ""});
      continue;
    }
    // A batch file that can't be read ends the collection at once, and the steps of earlier
    // sources stay in `steps`.
    if (Status status = AddBatchSteps(files, source.batchFile, steps); !status.ok()) return status;
    guarded->push_back({source.batchFile, "the batch file being read"});
  }
  return Status::Ok();
}

ReportEnd RunOneReport(const FamilyForm& form, ReportThread& thread, ReportSink& output,
                       std::int32_t rin) {
  ReportTargets targets{thread.console, form, thread.clock, &output, nullptr, false};
  ReportEnd end;
  try {
    end.result = RunRelativesReport(targets, rin, thread.settings, thread.workspace);
  } catch (const FatalError& fatal) {
    end.fatal = true;
    end.fatalMessage = fatal.OneLine();
  }
  return end;
}

bool TellStep(const HeadlessStep& step, const ReportEnd& end, std::ostream& err,
              ProgressLine& progress, RunEnding* ending) {
  // `end.result` holds just its defaults after a FatalError, so this test must come before its
  // outcome is looked at.
  if (end.fatal) {
    progress.Clear();
    err << "kinspan: RIN " << step.shown << ": " << end.fatalMessage << "\n";
    ending->exitCode = kHeadlessSomeNotWritten;
    ending->abort = true;
    return false;
  }
  if (end.result.outcome == ReportOutcome::Written) {
    ++ending->written;
    return true;
  }
  // A report refused for its own sake, such as RIN 9 among 4 records, marks the run as incomplete
  // but lets it go on.
  ending->exitCode = kHeadlessSomeNotWritten;
  progress.Clear();
  err << "kinspan: RIN " << step.shown << ": " << end.result.message << "\n";
  // A failing output would fail the next report as well.
  return end.result.outcome != ReportOutcome::Failed;
}

bool TellSkipped(const HeadlessStep& step, std::ostream& err, ProgressLine& progress,
                 RunEnding* ending) {
  progress.Clear();
  err << "kinspan: " << step.skipped << "\n";
  ending->exitCode = kHeadlessSomeNotWritten;
  return true;
}

RunEnding RunReportsInOrder(const std::vector<HeadlessStep>& steps, const FamilyForm& form,
                            const OutputSettings& settings, CalendarDate today, ReportSink& output,
                            std::ostream& err, ProgressLine& progress) {
  // The settings are copied once here, and the same workspace then serves one report after
  // another.
  ReportThread thread(settings, today);
  RunEnding ending;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const HeadlessStep& step = steps[i];
    // Skipped batch lines count too, so the number shown is the step's place in the list, from 1.
    progress.Show(i + 1);
    const bool goOn =
        !step.skipped.empty()
            ? TellSkipped(step, err, progress, &ending)
            : TellStep(step, RunOneReport(form, thread, output, step.rin), err, progress, &ending);
    if (!goOn) break;
  }
  return ending;
}

}  // namespace kinspan
