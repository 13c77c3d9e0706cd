#include "shell/headless.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <ostream>

#include "database/readers.h"
#include "database/record_count.h"
#include "database/records.h"
#include "host/cp437.h"
#include "host/fatal_error.h"
#include "host/printable.h"
#include "report/kin.h"
#include "report/output_settings.h"
#include "report/report_file.h"
#include "shell/batch_file.h"
#include "shell/protected_files.h"
#include "store/records.h"

namespace kinspan {

namespace {

// No terminal: nothing is drawn, no key is ever waiting, and a wait for a
// key (after a message) is answered at once.
class NullConsole : public Console {
 public:
  void Locate(int row, int column) override {
    row_ = row;
    column_ = column;
  }
  int CursorRow() const override { return row_; }
  int CursorColumn() const override { return column_; }
  void SetColours(int foreground, int background) override {
    foreground_ = foreground;
    background_ = background;
  }
  int Foreground() const override { return foreground_; }
  int Background() const override { return background_; }
  void Write(std::string_view) override {}
  void NewLine() override {}
  void Clear() override {}
  void SetCursorVisible(bool) override {}
  void SetCursorShape(int, int) override {}
  void Beep() override {}
  KeyCode PollKey() override { return kNoKey; }
  KeyCode WaitKey() override { return kKeyEnter; }

 private:
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
};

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

// A whole number, nothing else; held at the ends of the int32 range, with
// *fits clear, when it is beyond them.
bool ParseRin(std::string_view text, std::int32_t* rin, bool* fits) {
  std::size_t i = 0;
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    i = 1;
  }
  if (i == text.size()) return false;
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    value = std::min<std::int64_t>(value * 10 + (text[i] - '0'),
                                   std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
  }
  *fits = value <= std::numeric_limits<std::int32_t>::max();
  value = std::min<std::int64_t>(value, std::numeric_limits<std::int32_t>::max());
  *rin = static_cast<std::int32_t>(negative ? -value : value);
  return true;
}

// One step of the run, in command-line order: a RIN to report, or a
// batch line that gives none.
struct Step {
  std::int32_t rin = 0;
  std::string shown;    // the RIN in messages: as typed when it did not fit
  std::string skipped;  // the message in place of a report
};

// The steps of a batch file, read whole before the first report.
bool AddBatchSteps(FileSystem& files, const std::string& path, std::vector<Step>* steps,
                   std::string* error) {
  std::vector<BatchLine> lines;
  if (Status status = ReadBatchFile(files, path, &lines); !status.ok()) {
    *error = "cannot read the batch file " + status.message();
    return false;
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
  return true;
}

std::string DirectoryPrefix(std::string directory) {
  if (directory.empty() || (directory.back() != '\\' && directory.back() != '/')) {
    directory += '\\';
  }
  return directory;
}

// The record counts of a readable database in `prefix`; a one-line
// reason when it is not one.
bool OpenDatabase(FileSystem& files, const std::string& prefix, OutputSettings* settings,
                  std::string* error) {
  if (files.Stat(prefix) != EntryKind::Directory) {
    *error = prefix + " is not a directory";
    return false;
  }
  if (files.Stat(prefix + kNameFile) != EntryKind::File) {
    *error = prefix + " holds no PAF database: " + kNameFile + " is missing";
    return false;
  }
  Result<std::int32_t> individuals = ReadRecordCount(files, prefix, kIndividualFile);
  Result<std::int32_t> marriages = ReadRecordCount(files, prefix, kMarriageFile);
  if (!individuals.ok() || !marriages.ok()) {
    const Status& why = individuals.ok() ? marriages.status() : individuals.status();
    *error = prefix + " holds no readable PAF database: " + why.message();
    return false;
  }
  settings->individualCount = individuals.value();
  settings->marriageCount = marriages.value();
  settings->databaseDir = prefix;
  settings->destination = OutputDestination::File;
  return true;
}

}  // namespace

bool IsHeadlessCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") return false;
    arg = arg.substr(0, arg.find('='));
    for (std::string_view option : {"--rin", "--batch", "--output", "--utf8", "--version"}) {
      if (arg == option) return true;
    }
  }
  return false;
}

std::string HeadlessUsage() {
  return "Usage: kinspan [DIRECTORY]\n"
         "       kinspan --rin N [--rin N ...] [--batch FILE] [--output FILE] [--utf8] DIRECTORY\n"
         "\n"
         "Without options, the interactive program on the PAF database in DIRECTORY.\n"
         "With --rin or --batch, writes the relatives report of each RIN, in order, as the\n"
         "report file would receive it, and exits.\n"
         "\n"
         "  --rin N         report on the individual with RIN N (may be repeated)\n"
         "  --batch FILE    report on every RIN in FILE, one whole number a line\n"
         "  --output FILE   write to FILE (replaced) instead of standard output\n"
         "  --utf8          UTF-8 text with LF line ends instead of code page 437 with CR LF\n"
         "  --help          show this text\n"
         "  --version       show the version\n"
         "\n"
         "Exit status: 0 every report written; 1 a RIN out of range or deleted, or a report\n"
         "that could not be written; 2 bad arguments or no readable database.\n";
}

bool ParseHeadlessArguments(const std::vector<std::string>& args, HeadlessOptions* options,
                            std::string* error) {
  *options = HeadlessOptions{};
  bool onlyOperands = false;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (onlyOperands || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyOperands = true;
      continue;
    }
    std::string value;
    bool hasValue = false;
    if (std::size_t equals = arg.find('='); equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg = arg.substr(0, equals);
      hasValue = true;
    }
    const bool needsValue = arg == "--rin" || arg == "--batch" || arg == "--output";
    if (needsValue && !hasValue) {
      if (i + 1 == args.size()) {
        *error = arg + " needs a value";
        return false;
      }
      value = args[++i];
      hasValue = true;
    } else if (!needsValue && hasValue) {
      *error = arg + " takes no value";
      return false;
    }

    if (arg == "--rin") {
      RinSource source;
      bool fits = true;
      if (!ParseRin(value, &source.rin, &fits)) {
        *error = "--rin needs a whole number, not \"" + value + "\"";
        return false;
      }
      if (!fits) source.shown = value;
      options->sources.push_back(source);
    } else if (arg == "--batch") {
      if (value.empty()) {
        *error = "--batch needs a file name";
        return false;
      }
      options->sources.push_back(RinSource{true, 0, value, ""});
    } else if (arg == "--output") {
      if (value.empty()) {
        *error = "--output needs a file name";
        return false;
      }
      options->outputFile = value;
    } else if (arg == "--utf8") {
      options->utf8 = true;
    } else if (arg == "--help") {
      options->help = true;
    } else if (arg == "--version") {
      options->version = true;
    } else {
      *error = "unknown option " + arg;
      return false;
    }
  }
  if (options->help || options->version) return true;
  if (operands.empty()) {
    *error = "no database directory given";
    return false;
  }
  if (operands.size() > 1) {
    *error = "one database directory only, not \"" + operands[0] + "\" and \"" + operands[1] + "\"";
    return false;
  }
  options->directory = operands[0];
  if (options->sources.empty()) {
    *error = "nothing to report: give --rin N or --batch FILE";
    return false;
  }
  return true;
}

int RunHeadless(int argc, char** argv, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err) {
  std::vector<std::string> args(argv + 1, argv + argc);
  HeadlessOptions options;
  std::string error;
  if (!ParseHeadlessArguments(args, &options, &error)) {
    err << "kinspan: " << error << " (try --help)\n";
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
  std::string error;
  if (!OpenDatabase(files, DirectoryPrefix(options.directory), &settings, &error)) {
    err << "kinspan: " << error << "\n";
    return kHeadlessBadUse;
  }
  // Every RIN is known before the first report, so a batch file that
  // cannot be read stops the run before anything is written.
  std::vector<Step> steps;
  std::vector<ProtectedFile> guarded = DatabaseDirectoryFiles(settings.databaseDir);
  for (const RinSource& source : options.sources) {
    if (!source.fromBatch) {
      steps.push_back(
          {source.rin, source.shown.empty() ? std::to_string(source.rin) : source.shown, ""});
    } else if (!AddBatchSteps(files, source.batchFile, &steps, &error)) {
      err << "kinspan: " << error << "\n";
      return kHeadlessBadUse;
    } else {
      guarded.push_back({source.batchFile, "the batch file being read"});
    }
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
  NullConsole console;
  NoPrinter printer;
  ReportTargets targets{console, files, printer, clock, reportFile};

  IndividualRecord individual;
  MarriageRecord marriage;
  IndexEntryBuffer indexEntry{};
  ArrayControlBlock block{};
  RecordArrays arrays;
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
      result = RunRelativesReport(targets, rin, individual, marriage, settings, indexEntry, block,
                                  arrays);
    } catch (const FatalError& fatal) {
      std::string message = fatal.what();
      std::replace(message.begin(), message.end(), '\n', ' ');
      err << "kinspan: RIN " << step.shown << ": " << message << "\n";
      return kHeadlessSomeNotWritten;
    }
    if (result.outcome == ReportOutcome::Written) continue;
    exitCode = kHeadlessSomeNotWritten;
    err << "kinspan: RIN " << step.shown << ": " << result.message << "\n";
    // A failing output or work file would fail the next report as well.
    if (result.outcome == ReportOutcome::Failed) break;
  }
  if (outputFile) {
    // A failed write sticks to the file, and Close gives it again: it is
    // told once, by the report that met it.
    if (Status status = outputFile->Close(); !status.ok()) {
      if (!reportFile.failed()) err << "kinspan: " << status.message() << "\n";
      exitCode = kHeadlessSomeNotWritten;
    }
  }
  out.flush();
  // Standard output is buffered: a full device may only refuse at the
  // flush.
  if (options.outputFile.empty() && !out) {
    if (!reportFile.failed()) err << "kinspan: standard output: write error\n";
    exitCode = kHeadlessSomeNotWritten;
  }
  return exitCode;
}

}  // namespace kinspan
