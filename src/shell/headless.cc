#include "shell/headless.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>

#include "database/database_snapshot.h"
#include "database/readers.h"
#include "database/record_count.h"
#include "database/records.h"
#include "host/cp437.h"
#include "host/fatal_error.h"
#include "host/null_console.h"
#include "host/printable.h"
#include "report/kin.h"
#include "report/output_settings.h"
#include "report/report_file.h"
#include "shell/batch_file.h"
#include "shell/people_queries.h"
#include "shell/protected_files.h"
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
// CR LF) or as UTF-8 with LF.
class HeadlessReportFile : public ReportFile {
 public:
  HeadlessReportFile(std::ostream* stream, OutputFile* file, std::string name, bool utf8)
      : stream_(stream), file_(file), name_(std::move(name)), utf8_(utf8) {}

  Status Append(std::string_view lines) override {
    std::string bytes = utf8_ ? ToUtf8(lines) : std::string(lines);
    Status status = Status::Ok();
    if (file_ != nullptr) {
      status = file_->Write(bytes);
    } else {
      stream_->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!*stream_) status = Status::Failure(name_ + ": write error");
    }
    if (!status.ok()) failed_ = true;
    return status;
  }
  // A write has failed, and the report that met it has said so.
  bool failed() const { return failed_; }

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
  out.flush();
  // Standard output is buffered: a full device may only refuse at the
  // flush.
  if (outputFile == nullptr && !out) {
    if (!reportFile.failed()) err << "kinspan: standard output: write error\n";
    closed = false;
  }
  return closed;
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

}  // namespace

int RunHeadless(int argc, char** argv, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err) {
  std::vector<std::string> args(argv + 1, argv + argc);
  HeadlessOptions options;
  if (Status status = ParseHeadlessArguments(args, &options); !status.ok()) {
    err << "kinspan: " << status.message() << " (try --help)\n";
    return kHeadlessBadUse;
  }
  return RunHeadless(options, files, clock, out, err);
}

int RunHeadless(const HeadlessOptions& options, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err) {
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

  std::unique_ptr<OutputFile> outputFile;
  if (!options.outputFile.empty()) {
    // Checked just before the file is opened, which empties it.
    Status refused = CheckReportFile(files, options.outputFile, options.outputFile, guarded);
    if (!refused.ok()) {
      err << "kinspan: --output " << EscapeControlBytes(refused.message()) << "\n";
      return kHeadlessBadUse;
    }
    if (Status status = files.OpenForWriting(options.outputFile, &outputFile); !status.ok()) {
      err << "kinspan: cannot write " << status.message() << "\n";
      return kHeadlessSomeNotWritten;
    }
  }
  HeadlessReportFile reportFile(&out, outputFile.get(),
                                options.outputFile.empty() ? "standard output" : options.outputFile,
                                options.utf8);
  SnapshotFileSystem database(files, snapshot);
  if (options.people.query != PeopleQuery::None) {
    std::vector<RelateTarget> targets;
    targets.reserve(steps.size());
    for (const Step& step : steps) targets.push_back({step.rin, step.shown, step.skipped});
    int exitCode =
        RunPeopleQuery(options.people, settings, targets, database, clock, reportFile, err);
    if (!CloseOutput(outputFile.get(), reportFile, out, err)) exitCode = kHeadlessSomeNotWritten;
    return exitCode;
  }

  NullConsole console;
  NoPrinter printer;
  ReportTargets targets{console, database, printer, clock, reportFile};

  ReportWorkspace workspace;
  int exitCode = kHeadlessAllWritten;
  for (const Step& step : steps) {
    if (!step.skipped.empty()) {
      err << "kinspan: " << step.skipped << "\n";
      exitCode = kHeadlessSomeNotWritten;
      continue;
    }
    const std::int32_t rin = step.rin;
    ReportResult result;
    try {
      result = RunRelativesReport(targets, rin, settings, workspace);
    } catch (const FatalError& fatal) {
      std::string message = fatal.what();
      std::replace(message.begin(), message.end(), '\n', ' ');
      err << "kinspan: RIN " << step.shown << ": " << message << "\n";
      return kHeadlessSomeNotWritten;
    }
    if (result.outcome == ReportOutcome::Written) continue;
    exitCode = kHeadlessSomeNotWritten;
    err << "kinspan: RIN " << step.shown << ": " << result.message << "\n";
    // A failing output would fail the next report as well.
    if (result.outcome == ReportOutcome::Failed) break;
  }
  if (!CloseOutput(outputFile.get(), reportFile, out, err)) exitCode = kHeadlessSomeNotWritten;
  return exitCode;
}

}  // namespace kinspan
