#include "shell/headless.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "database/database_snapshot.h"
#include "database/readers.h"
#include "database/record_count.h"
#include "database/records.h"
#include "host/fatal_error.h"
#include "host/ordered_jobs.h"
#include "host/null_console.h"
#include "host/printable.h"
#include "output/report_destination.h"
#include "output/report_format.h"
#include "output/text_sinks.h"
#include "report/kin.h"
#include "report/output_settings.h"
#include "shell/batch_file.h"
#include "shell/people_queries.h"
#include "shell/progress_line.h"
#include "shell/protected_files.h"
#include "store/records.h"
#include "text/paths.h"

namespace kinspan {

namespace {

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
      if (!*stream_) status = WriteError();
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
    stream_->flush();
    return *stream_ ? Status::Ok() : WriteError();
  }
  std::string name() const override { return name_; }
  // A write has failed, and the report that met it has said so.
  bool failed() const { return failed_; }

 private:
  Status WriteError() const { return Status::Failure(name_ + ": write error"); }

  std::ostream* stream_;
  OutputFile* file_;
  std::string name_;
  bool failed_ = false;
};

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

// What one thread runs its reports with: nothing in it is shared.
struct ReportThread {
  ReportThread(const OutputSettings& model, CalendarDate today) : clock(today), settings(model) {}
  NullConsole console;
  FixedClock clock;
  OutputSettings settings;
  ReportWorkspace workspace;
};

// How one report ended, as the run tells it.
struct ReportEnd {
  ReportResult result;
  bool fatal = false;
  std::string fatalMessage;  // on one line
};

ReportEnd RunOneReport(FileSystem& files, ReportThread& thread, ReportSink& output,
                       std::int32_t rin) {
  ReportTargets targets{thread.console, files, thread.clock, &output};
  ReportEnd end;
  try {
    end.result = RunRelativesReport(targets, rin, thread.settings, thread.workspace);
  } catch (const FatalError& fatal) {
    end.fatal = true;
    end.fatalMessage = fatal.OneLine();
  }
  return end;
}

// One step of the run, in command-line order: a RIN to report, or a
// batch line that gives none.
struct Step {
  std::int32_t rin = 0;
  std::string shown;    // the RIN in messages: as typed when it did not fit
  std::string skipped;  // the message in place of a report
};

// The steps of a batch file, read whole before the first report.
Status AddBatchSteps(FileSystem& files, const std::string& path, std::vector<Step>* steps) {
  std::vector<BatchLine> lines;
  if (Status status = ReadBatchFile(files, path, &lines); !status.ok()) {
    return Status::Failure("cannot read the batch file " + status.message());
  }
  for (const BatchLine& line : lines) {
    Step step;
    if (!line.hasNumber) {
      step.skipped = path + " line " + std::to_string(line.number) +
                     " skipped: it holds no number: " + EscapeControlBytes(line.text);
    } else {
      constexpr std::int64_t kLow = std::numeric_limits<std::int32_t>::min();
      constexpr std::int64_t kHigh = std::numeric_limits<std::int32_t>::max();
      step.rin = static_cast<std::int32_t>(std::clamp(line.value, kLow, kHigh));
      step.shown = step.rin == line.value ? std::to_string(step.rin) : line.typed;
    }
    steps->push_back(std::move(step));
  }
  return Status::Ok();
}

// The steps of the sources in order, each batch file read whole; each
// batch file joins the files that the output must not be.
Status CollectSteps(FileSystem& files, const std::vector<RinSource>& sources,
                    std::vector<Step>* steps, std::vector<ProtectedFile>* guarded) {
  for (const RinSource& source : sources) {
    if (!source.fromBatch) {
      steps->push_back(
          {source.rin, source.shown.empty() ? std::to_string(source.rin) : source.shown, ""});
      continue;
    }
    if (Status status = AddBatchSteps(files, source.batchFile, steps); !status.ok()) return status;
    guarded->push_back({source.batchFile, "the batch file being read"});
  }
  return Status::Ok();
}

// Closes the output: the output file, or standard output flushed. False
// when it meets a write error; the error is told once, so not again when a
// report has told it already.
bool CloseOutput(HeadlessOutput& output, std::ostream& err) {
  Status closed = output.Close();
  if (!closed.ok() && !output.failed()) err << "kinspan: " << closed.message() << "\n";
  return closed.ok();
}

// Takes the snapshot of the database in `prefix` that every report of the
// run reads, and fills in its record counts; fails with a one-line reason
// when it holds no readable database.
Status OpenDatabase(FileSystem& files, const std::string& prefix, OutputSettings* settings,
                    std::shared_ptr<const DatabaseSnapshot>* snapshot) {
  if (files.Stat(prefix) != EntryKind::Directory) {
    return Status::Failure(prefix + " is not a directory");
  }
  if (files.Stat(prefix + kNameFile) != EntryKind::File) {
    return Status::Failure(prefix + " holds no PAF database: " + kNameFile + " is missing");
  }
  if (Status taken = DatabaseSnapshot::Take(files, prefix, snapshot); !taken.ok()) {
    return Status::Failure(prefix + " holds no readable PAF database: " + taken.message());
  }
  SnapshotFileSystem database(files, *snapshot);
  Result<std::int32_t> individuals = ReadRecordCount(database, prefix, kIndividualFile);
  Result<std::int32_t> marriages = ReadRecordCount(database, prefix, kMarriageFile);
  if (!individuals.ok() || !marriages.ok()) {
    const Status& why = individuals.ok() ? marriages.status() : individuals.status();
    return Status::Failure(prefix + " holds no readable PAF database: " + why.message());
  }
  settings->individualCount = individuals.value();
  settings->marriageCount = marriages.value();
  settings->databaseDir = prefix;
  settings->destination = OutputDestination::File;
  return Status::Ok();
}

// What the reports' run leaves for the end: the exit code, and whether
// the run stopped at once, the output left as it is.
struct Ending {
  int exitCode = kHeadlessAllWritten;
  bool abort = false;
};

// What comes after a step's report has been written: its message, if
// any, and whether the run goes on. `ending` gathers the outcome.
bool TellStep(const Step& step, const ReportEnd& end, std::ostream& err, ProgressLine& progress,
              Ending* ending) {
  if (end.fatal) {
    progress.Clear();
    err << "kinspan: RIN " << step.shown << ": " << end.fatalMessage << "\n";
    ending->exitCode = kHeadlessSomeNotWritten;
    ending->abort = true;
    return false;
  }
  if (end.result.outcome == ReportOutcome::Written) return true;
  ending->exitCode = kHeadlessSomeNotWritten;
  progress.Clear();
  err << "kinspan: RIN " << step.shown << ": " << end.result.message << "\n";
  // A failing output would fail the next report as well.
  return end.result.outcome != ReportOutcome::Failed;
}

bool TellSkipped(const Step& step, std::ostream& err, ProgressLine& progress, Ending* ending) {
  progress.Clear();
  err << "kinspan: " << step.skipped << "\n";
  ending->exitCode = kHeadlessSomeNotWritten;
  return true;
}

// One report after another on this thread, each written as it is made.
Ending RunInOrder(const std::vector<Step>& steps, FileSystem& files, const OutputSettings& settings,
                  CalendarDate today, ReportSink& output, std::ostream& err,
                  ProgressLine& progress) {
  ReportThread thread(settings, today);
  Ending ending;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    progress.Show(i + 1);
    const bool goOn = !step.skipped.empty()
                          ? TellSkipped(step, err, progress, &ending)
                          : TellStep(step, RunOneReport(files, thread, output, step.rin), err,
                                     progress, &ending);
    if (!goOn) break;
  }
  return ending;
}

// One report made on a worker thread, kept until its turn to be written.
struct MadeReport {
  RecordedWrites writes;
  ReportEnd end;
};

// Writes a made report's writes in order. On a failed write, runs the
// report again on this thread from that write on, so that the failure
// takes its course exactly as on one thread.
ReportEnd WriteOut(const MadeReport& made, const Step& step, FileSystem& files, ReportThread& spare,
                   HeadlessOutput& output, TextForm form) {
  for (std::size_t i = 0; i < made.writes.size(); ++i) {
    Status status = output.Write(made.writes.Write(i));
    if (status.ok()) continue;
    ResumingOutput resume(output, i, std::move(status));
    TextSink resumed(resume, form);
    return RunOneReport(files, spare, resumed, step.rin);
  }
  return made.end;
}

// The reports made on `jobs` threads and written in order; no more than
// `jobs` of them held at once, in as many slots, each keeping its storage
// for the next report it holds. The database is only read meanwhile.
Ending RunAtOnce(const std::vector<Step>& steps, FileSystem& files, int jobs,
                 const OutputSettings& settings, CalendarDate today, HeadlessOutput& output,
                 TextForm form, std::ostream& err, ProgressLine& progress) {
  const int threads = static_cast<int>(std::min<std::size_t>(steps.size(), jobs));
  std::vector<std::unique_ptr<ReportThread>> workers(static_cast<std::size_t>(threads));
  for (auto& worker : workers) worker = std::make_unique<ReportThread>(settings, today);
  ReportThread spare(settings, today);
  std::vector<MadeReport> slots(static_cast<std::size_t>(threads));
  Ending ending;
  RunOrderedJobs(
      steps.size(), threads, slots.size(),
      [&](int worker, std::size_t index) {
        MadeReport& made = slots[index % slots.size()];
        made.writes.Clear();
        made.end = ReportEnd{};
        if (!steps[index].skipped.empty()) return;
        RecordingOutput recording(&made.writes);
        TextSink sink(recording, form);
        made.end = RunOneReport(files, *workers[static_cast<std::size_t>(worker)], sink,
                                steps[index].rin);
      },
      [&](std::size_t index) {
        const Step& step = steps[index];
        progress.Show(index + 1);
        if (!step.skipped.empty()) return TellSkipped(step, err, progress, &ending);
        MadeReport& made = slots[index % slots.size()];
        const ReportEnd end = WriteOut(made, step, files, spare, output, form);
        return TellStep(step, end, err, progress, &ending);
      });
  return ending;
}

// The format of the run's output: --utf8 or --format, or what the output
// file's name says; standard output and the people queries get text
// unless told otherwise.
ReportFormat OutputFormat(const HeadlessOptions& options) {
  if (options.utf8) return ReportFormat::Utf8Text;
  // The answers of the people queries are text.
  if (options.people.query != PeopleQuery::None) return ReportFormat::Cp437Text;
  if (options.format) return *options.format;
  if (options.outputFile.empty()) return ReportFormat::Cp437Text;
  return ReportFormatOfName(options.outputFile, false);
}

// The reports as one whole document, made once every report is done: it
// replaces the output file in one step, or goes to standard output.
Ending RunDocument(const std::vector<Step>& steps, FileSystem& database, FileSystem& files,
                   const OutputSettings& settings, CalendarDate today, ReportFormat format,
                   const std::string& outputFile, HeadlessOutput& standardOutput,
                   std::ostream& err, ProgressLine& progress) {
  ReplacedFile file(files, outputFile);
  ReportDestination& destination =
      outputFile.empty() ? static_cast<ReportDestination&>(standardOutput) : file;
  const std::unique_ptr<ReportSink> document =
      SinkFor(format, destination, FormatOptions{settings.page, steps.size() > 1});
  Ending ending = RunInOrder(steps, database, settings, today, *document, err, progress);
  progress.Clear();
  if (ending.abort) return ending;
  if (Status written = document->Close(); !written.ok()) {
    err << "kinspan: " << (outputFile.empty() ? "" : "cannot write ") << written.message() << "\n";
    ending.exitCode = kHeadlessSomeNotWritten;
  }
  return ending;
}

int DefaultJobs() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMostJobs));
}

}  // namespace

int RunHeadless(int argc, char** argv, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err, HeadlessTerminals terminals) {
  return RunHeadless(std::vector<std::string>(argv + 1, argv + argc), files, clock, out, err,
                     terminals);
}

int RunHeadless(const std::vector<std::string>& args, FileSystem& files, Clock& clock,
                std::ostream& out, std::ostream& err, HeadlessTerminals terminals) {
  HeadlessOptions options;
  if (Status status = ParseHeadlessArguments(args, &options); !status.ok()) {
    err << "kinspan: " << status.message() << " (try --help)\n";
    return kHeadlessBadUse;
  }
  return RunHeadless(options, files, clock, out, err, terminals);
}

int RunHeadless(const HeadlessOptions& options, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err, HeadlessTerminals terminals) {
  if (options.help) {
    out << HeadlessUsage();
    return kHeadlessAllWritten;
  }
  if (options.version) {
    out << "kinspan " << kKinspanVersion << "\n";
    return kHeadlessAllWritten;
  }

  OutputSettings settings;
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  if (Status status =
          OpenDatabase(files, WithFinalSeparator(options.directory), &settings, &snapshot);
      !status.ok()) {
    err << "kinspan: " << status.message() << "\n";
    return kHeadlessBadUse;
  }
  // Every RIN is known before the first report, so a batch file that
  // cannot be read stops the run before anything is written.
  std::vector<Step> steps;
  std::vector<ProtectedFile> guarded = DatabaseDirectoryFiles(settings.databaseDir);
  if (Status status = CollectSteps(files, options.sources, &steps, &guarded); !status.ok()) {
    err << "kinspan: " << status.message() << "\n";
    return kHeadlessBadUse;
  }

  settings.hideLiving = options.people.hideLiving;
  const ReportFormat format = OutputFormat(options);
  const bool document = IsWholeDocument(format);
  std::unique_ptr<OutputFile> outputFile;
  if (!options.outputFile.empty()) {
    // Checked just before the file is opened, which empties it.
    Status refused = CheckReportFile(files, options.outputFile, options.outputFile, guarded);
    if (!refused.ok()) {
      err << "kinspan: --output " << EscapeControlBytes(refused.message()) << "\n";
      return kHeadlessBadUse;
    }
    // A whole document replaces the file at the end, in one step.
    Status opened = Status::Ok();
    if (!document) opened = files.OpenForWriting(options.outputFile, &outputFile);
    if (Status status = opened; !status.ok()) {
      err << "kinspan: cannot write " << status.message() << "\n";
      return kHeadlessSomeNotWritten;
    }
  }
  HeadlessOutput output(&out, outputFile.get(),
                        options.outputFile.empty() ? "standard output" : options.outputFile);
  // Code page 437 keeps the report file's CR LF; UTF-8 has LF.
  const TextForm form =
      format == ReportFormat::Utf8Text ? TextForm{true, LineEnding::Lf} : kCp437Text;
  // The reports read the snapshot alone, which no thread changes.
  SnapshotFileSystem database(files, snapshot);
  if (options.people.query != PeopleQuery::None) {
    std::vector<RelateTarget> targets;
    targets.reserve(steps.size());
    for (const Step& step : steps) targets.push_back({step.rin, step.shown, step.skipped});
    LineWriter lines(output, form);
    int exitCode = RunPeopleQuery(options.people, settings, targets, database, clock, lines, err);
    if (!CloseOutput(output, err)) exitCode = kHeadlessSomeNotWritten;
    return exitCode;
  }

  // Read once, so that every report of the run has the same date.
  const CalendarDate today = clock.Today();
  const int jobs = options.jobs != 0 ? options.jobs : DefaultJobs();
  const bool reportsOnTerminal = options.outputFile.empty() && terminals.out;
  ProgressLine progress(err, terminals.err && !reportsOnTerminal, steps.size());
  if (document) {
    // A whole document keeps the events of every report in order; its
    // reports are made on this thread.
    const Ending ending = RunDocument(steps, database, files, settings, today, format,
                                      options.outputFile, output, err, progress);
    return ending.abort ? kHeadlessSomeNotWritten : ending.exitCode;
  }
  TextSink text(output, form);
  const Ending ending =
      jobs == 1 || steps.size() < 2
          ? RunInOrder(steps, database, settings, today, text, err, progress)
          : RunAtOnce(steps, database, jobs, settings, today, output, form, err, progress);
  progress.Clear();
  if (ending.abort) return kHeadlessSomeNotWritten;
  int exitCode = ending.exitCode;
  if (!CloseOutput(output, err)) exitCode = kHeadlessSomeNotWritten;
  return exitCode;
}

}  // namespace kinspan
