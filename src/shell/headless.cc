#include "shell/headless.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "database/database.h"
#include "database/readers.h"
#include "database/records.h"
#include "host/cp437.h"
#include "host/fd_output_buffer.h"
#include "host/fatal_error.h"
#include "host/ordered_jobs.h"
#include "host/null_console.h"
#include "host/printable.h"
#include "report/kin.h"
#include "report/output_settings.h"
#include "report/report_file.h"
#include "shell/batch_file.h"
#include "shell/chart_runs.h"
#include "shell/people_queries.h"
#include "shell/progress_line.h"
#include "shell/protected_files.h"
#include "shell/report_formats.h"
#include "store/records.h"
#include "text/paths.h"

namespace kinspan {

namespace {

// A headless report never goes to the printer.
class NoPrinter : public Printer {
 public:
  Status Open() override { return Status::Failure("no printer in a headless run"); }
  Status Write(std::string_view) override { return Open(); }
  Status Close() override { return Status::Ok(); }
};

// The report file's lines to a stream or an open file, as they are (CP437,
// CR LF) or as UTF-8 with LF. The reports write events, the people
// queries code page 437 lines; both are encoded alike.
class HeadlessReportFile : public ReportFile {
 public:
  HeadlessReportFile(std::ostream* stream, OutputFile* file, std::string name, bool utf8)
      : stream_(stream), file_(file), name_(std::move(name)), utf8_(utf8) {}

  Status Write(const ReportEvent& event) override {
    const std::string bytes = Encode(event, utf8_);
    return bytes.empty() ? Status::Ok() : WriteBytes(bytes);
  }
  Status Append(std::string_view lines) override { return WriteBytes(Encode(lines, utf8_)); }
  // Bytes already in the output's encoding.
  Status WriteBytes(std::string_view bytes) {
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
  // A write has failed, and the report that met it has said so.
  bool failed() const { return failed_; }

  // The report file's lines as the output receives them.
  static std::string Encode(std::string_view lines, bool utf8) {
    return utf8 ? ToUtf8(lines) : std::string(lines);
  }
  // An event's lines as the output receives them; in UTF-8 the surname
  // also has its accented capitals.
  static std::string Encode(const ReportEvent& event, bool utf8) {
    return utf8 ? Utf8FileText(event, LineEnding::Lf) : Cp437FileText(event);
  }

 private:
  static std::string ToUtf8(std::string_view lines) {
    std::string out;
    while (!lines.empty()) {
      std::size_t end = lines.find("\r\n");
      std::string_view line = lines.substr(0, end);
      out += Cp437ToUtf8(line);
      if (end == std::string_view::npos) break;
      out += '\n';
      lines.remove_prefix(end + 2);
    }
    return out;
  }

  std::ostream* stream_;
  OutputFile* file_;
  std::string name_;
  bool utf8_;
  bool failed_ = false;
};

// A report's writes, encoded, back to back in one buffer, and where each
// ends: written out later in order, write by write.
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

class RecordingReportFile : public ReportFile {
 public:
  RecordingReportFile(RecordedWrites* writes, bool utf8) : writes_(writes), utf8_(utf8) {}
  Status Write(const ReportEvent& event) override {
    const std::string bytes = HeadlessReportFile::Encode(event, utf8_);
    if (bytes.empty()) return Status::Ok();
    writes_->bytes += bytes;
    writes_->ends.push_back(writes_->bytes.size());
    return Status::Ok();
  }
  Status Append(std::string_view lines) override {
    if (utf8_) {
      writes_->bytes += HeadlessReportFile::Encode(lines, true);
    } else {
      writes_->bytes += lines;
    }
    writes_->ends.push_back(writes_->bytes.size());
    return Status::Ok();
  }

 private:
  RecordedWrites* writes_;
  bool utf8_;
};

// A report run again after one of its recorded writes failed: the writes
// before it were made already, the failed one answers as it did, and any
// after it go to the output, as they would have on one thread.
class ResumingReportFile : public ReportFile {
 public:
  ResumingReportFile(HeadlessReportFile& output, std::size_t made, Status failure)
      : output_(output), made_(made), failure_(std::move(failure)) {}
  // Counted as the recording counted them: events without lines are no
  // writes.
  Status Write(const ReportEvent& event) override {
    if (Cp437FileText(event).empty()) return Status::Ok();
    const std::size_t write = seen_++;
    if (write < made_) return Status::Ok();
    if (write == made_) return failure_;
    return output_.Write(event);
  }
  Status Append(std::string_view lines) override {
    const std::size_t write = seen_++;
    if (write < made_) return Status::Ok();
    if (write == made_) return failure_;
    return output_.Append(lines);
  }

 private:
  HeadlessReportFile& output_;
  std::size_t made_;
  Status failure_;
  std::size_t seen_ = 0;
};

// What one thread runs its reports with: nothing in it is shared.
struct ReportThread {
  ReportThread(const OutputSettings& model, CalendarDate today) : clock(today), settings(model) {}
  NullConsole console;
  NoPrinter printer;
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

ReportEnd RunOneReport(FileSystem& files, ReportThread& thread, ReportFile& reportFile,
                       std::int32_t rin) {
  ReportTargets targets{thread.console, files, thread.printer, thread.clock, reportFile};
  ReportEnd end;
  try {
    end.result = RunRelativesReport(targets, rin, thread.settings, thread.workspace);
  } catch (const FatalError& fatal) {
    end.fatal = true;
    end.fatalMessage = fatal.what();
    std::replace(end.fatalMessage.begin(), end.fatalMessage.end(), '\n', ' ');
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

// Closes the output file, if there is one, and flushes standard output.
// False when either meets a write error; the error is told once, so not
// again when a report has told it already.
bool CloseOutput(OutputFile* outputFile, const HeadlessReportFile& reportFile, std::ostream& out,
                 std::ostream& err) {
  bool closed = true;
  if (outputFile != nullptr) {
    // A failed write sticks to the file, and Close gives it again.
    if (Status status = outputFile->Close(); !status.ok()) {
      if (!reportFile.failed()) err << "kinspan: " << status.message() << "\n";
      closed = false;
    }
  }
  // Standard output is buffered: a full device may only refuse at the
  // flush.
  if (Status flushed = FlushStream(out, "standard output"); !flushed.ok() && outputFile == nullptr) {
    if (!reportFile.failed()) err << "kinspan: " << flushed.message() << "\n";
    closed = false;
  }
  return closed;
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
                  CalendarDate today, ReportFile& reportFile, std::ostream& err,
                  ProgressLine& progress) {
  ReportThread thread(settings, today);
  Ending ending;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    progress.Show(i + 1);
    const bool goOn = !step.skipped.empty()
                          ? TellSkipped(step, err, progress, &ending)
                          : TellStep(step, RunOneReport(files, thread, reportFile, step.rin), err,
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
                   HeadlessReportFile& reportFile) {
  for (std::size_t i = 0; i < made.writes.size(); ++i) {
    Status status = reportFile.WriteBytes(made.writes.Write(i));
    if (status.ok()) continue;
    ResumingReportFile resume(reportFile, i, std::move(status));
    return RunOneReport(files, spare, resume, step.rin);
  }
  return made.end;
}

// The reports made on `jobs` threads and written in order; no more than
// `jobs` of them held at once, in as many slots, each keeping its storage
// for the next report it holds. The database is only read meanwhile.
Ending RunAtOnce(const std::vector<Step>& steps, FileSystem& files, int jobs,
                 const OutputSettings& settings, CalendarDate today, HeadlessReportFile& reportFile,
                 bool utf8, std::ostream& err, ProgressLine& progress) {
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
        RecordingReportFile recording(&made.writes, utf8);
        made.end = RunOneReport(files, *workers[static_cast<std::size_t>(worker)], recording,
                                steps[index].rin);
      },
      [&](std::size_t index) {
        const Step& step = steps[index];
        progress.Show(index + 1);
        if (!step.skipped.empty()) return TellSkipped(step, err, progress, &ending);
        MadeReport& made = slots[index % slots.size()];
        const ReportEnd end = WriteOut(made, step, files, spare, reportFile);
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

bool WriteWhole(const std::string& bytes, const HeadlessOptions& options, FileSystem& files,
                const WriteCheck& check, std::ostream& out, std::ostream& err);

// A whole document, made once every report is done: it replaces the
// output file in one step, or goes to standard output. False after a
// failure, which is told.
bool WriteDocument(ReportFormat format, const DocumentReportFile& document,
                   const OutputSettings& settings, bool batch, const HeadlessOptions& options,
                   FileSystem& files, const WriteCheck& check, std::ostream& out,
                   std::ostream& err) {
  std::string bytes;
  if (Status made = WholeDocument(format, document.events(), settings.page, batch, &bytes);
      !made.ok()) {
    err << "kinspan: " << made.message() << "\n";
    return false;
  }
  return WriteWhole(bytes, options, files, check, out, err);
}

// The bytes of a whole document: they replace the output file in one
// step, or go to standard output. False after a failure, which is told.
bool WriteWhole(const std::string& bytes, const HeadlessOptions& options, FileSystem& files,
                const WriteCheck& check, std::ostream& out, std::ostream& err) {
  if (!options.outputFile.empty()) {
    if (Status written = files.ReplaceChecked(options.outputFile, bytes, check); !written.ok()) {
      err << "kinspan: cannot write " << written.message() << "\n";
      return false;
    }
    return true;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (Status flushed = FlushStream(out, "standard output"); !flushed.ok()) {
    err << "kinspan: " << flushed.message() << "\n";
    return false;
  }
  return true;
}

// The charts of a run: text through the report file, which encodes it, or
// a whole document. False after a failure, which is told.
bool WriteCharts(ChartFormat format, const std::vector<Chart>& charts,
                 const OutputSettings& settings, const HeadlessOptions& options,
                 FileSystem& files, const WriteCheck& check, HeadlessReportFile& reportFile,
                 std::ostream& out, std::ostream& err) {
  std::string bytes;
  if (Status made = ChartBytes(format, charts, settings.page, &bytes); !made.ok()) {
    err << "kinspan: " << made.message() << "\n";
    return false;
  }
  if (IsChartDocument(format)) {
    return charts.empty() || WriteWhole(bytes, options, files, check, out, err);
  }
  if (Status written = reportFile.Append(bytes); !written.ok()) {
    err << "kinspan: " << written.message() << "\n";
    return false;
  }
  return true;
}

std::vector<RelateTarget> TargetsOf(const std::vector<Step>& steps) {
  std::vector<RelateTarget> targets;
  targets.reserve(steps.size());
  for (const Step& step : steps) targets.push_back({step.rin, step.shown, step.skipped});
  return targets;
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
  if (options.help || options.version) {
    out << (options.help ? KinspanHelp() : std::string("kinspan ") + kKinspanVersion + "\n");
    if (Status flushed = FlushStream(out, "standard output"); !flushed.ok()) {
      err << "kinspan: " << flushed.message() << "\n";
      return kHeadlessSomeNotWritten;
    }
    return kHeadlessAllWritten;
  }

  const Result<Database> open = OpenDatabase(files, WithFinalSeparator(options.directory));
  if (!open.ok()) {
    err << "kinspan: " << open.status().message() << "\n";
    return kHeadlessBadUse;
  }
  const Database& db = open.value();
  OutputSettings settings;
  settings.individualCount = db.individualCount;
  settings.marriageCount = db.marriageCount;
  settings.databaseDir = db.directory;
  settings.destination = OutputDestination::File;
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
  const bool charting = options.pedigree || options.chart;
  const ChartFormat chartFormat = ChartFormatOf(options);
  const bool document = charting ? IsChartDocument(chartFormat) : IsWholeDocument(format);
  std::unique_ptr<OutputFile> outputFile;
  if (!options.outputFile.empty()) {
    // Checked just before the file is opened, which empties it.
    Status refused = CheckReportFile(files, options.outputFile, options.outputFile, guarded);
    if (!refused.ok()) {
      err << "kinspan: --output " << EscapeControlBytes(refused.message()) << "\n";
      return kHeadlessBadUse;
    }
    // A whole document replaces the file at the end, in one step. Either
    // way what is opened or replaced is checked again, since the name may
    // lead elsewhere by then.
    Status opened = Status::Ok();
    if (!document) {
      opened = files.OpenChecked(options.outputFile, WriteMode::Empty,
                                 ReportFileCheck(files, options.outputFile, guarded), &outputFile);
    }
    if (Status status = opened; !status.ok()) {
      err << "kinspan: cannot write " << status.message() << "\n";
      return kHeadlessSomeNotWritten;
    }
  }
  HeadlessReportFile reportFile(&out, outputFile.get(),
                                options.outputFile.empty() ? "standard output" : options.outputFile,
                                charting ? chartFormat == ChartFormat::Utf8Text
                                         : format == ReportFormat::Utf8Text);
  // The reports read the snapshot alone, which no thread changes.
  SnapshotFileSystem database = DatabaseFiles(files, db);
  if (options.pedigree) {
    std::vector<Chart> charts;
    int exitCode = DrawPedigrees(TargetsOf(steps), options.generations, settings, database,
                                 clock.Today(), err, &charts);
    if (!WriteCharts(chartFormat, charts, settings, options, files,
                     ReportFileCheck(files, options.outputFile, guarded), reportFile, out, err) ||
        !CloseOutput(outputFile.get(), reportFile, out, err)) {
      exitCode = kHeadlessSomeNotWritten;
    }
    return exitCode;
  }
  if (options.people.query != PeopleQuery::None) {
    const std::vector<RelateTarget> targets = TargetsOf(steps);
    int exitCode =
        RunPeopleQuery(options.people, settings, targets, database, clock, reportFile, err);
    if (!CloseOutput(outputFile.get(), reportFile, out, err)) exitCode = kHeadlessSomeNotWritten;
    return exitCode;
  }

  // Read once, so that every report of the run has the same date.
  const CalendarDate today = clock.Today();
  const int jobs = options.jobs != 0 ? options.jobs : DefaultJobs();
  const bool reportsOnTerminal = options.outputFile.empty() && terminals.out;
  ProgressLine progress(err, terminals.err && !reportsOnTerminal, steps.size());
  // A whole document keeps the events of every report in order; its
  // reports are made on this thread.
  DocumentReportFile documentFile;
  const Ending ending =
      document ? RunInOrder(steps, database, settings, today, documentFile, err, progress)
      : jobs == 1 || steps.size() < 2
          ? RunInOrder(steps, database, settings, today, reportFile, err, progress)
          : RunAtOnce(steps, database, jobs, settings, today, reportFile,
                      format == ReportFormat::Utf8Text, err, progress);
  progress.Clear();
  if (ending.abort) return kHeadlessSomeNotWritten;
  int exitCode = ending.exitCode;
  if (document) {
    if (!WriteDocument(format, documentFile, settings, steps.size() > 1, options, files,
                       ReportFileCheck(files, options.outputFile, guarded), out, err)) {
      exitCode = kHeadlessSomeNotWritten;
    }
  } else if (!CloseOutput(outputFile.get(), reportFile, out, err)) {
    exitCode = kHeadlessSomeNotWritten;
  }
  return exitCode;
}

}  // namespace kinspan
