#include "shell/headless.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "database/database.h"
#include "database/family_form.h"
#include "database/readers.h"
#include "database/records.h"
#include "host/fd_output_buffer.h"
#include "text/printable.h"
#include "output/answer_page.h"
#include "output/chart_text.h"
#include "output/report_destination.h"
#include "output/report_format.h"
#include "output/text_sinks.h"
#include "report/living_table.h"
#include "report/output_settings.h"
#include "shell/chart_runs.h"
#include "shell/configuration.h"
#include "shell/headless_jobs.h"
#include "shell/headless_output.h"
#include "shell/headless_steps.h"
#include "shell/named_database.h"
#include "shell/people_queries.h"
#include "shell/progress_line.h"
#include "shell/protected_files.h"

namespace kinspan {

namespace {

// The format of the run's output: --utf8 or --format, or what the output
// file's name says; standard output and the people queries get text
// unless told otherwise.
ReportFormat OutputFormat(const HeadlessOptions& options) {
  if (options.utf8) return ReportFormat::Utf8Text;
  // The answers of the people queries are text; --relate's may be a page.
  if (options.people.query == PeopleQuery::Relate) {
    const bool page = options.format ? *options.format == ReportFormat::Html
                                     : !options.outputFile.empty() &&
                                           ReportFormatOfName(options.outputFile, false) ==
                                               ReportFormat::Html;
    return page ? ReportFormat::Html : ReportFormat::Cp437Text;
  }
  if (options.people.query != PeopleQuery::None) return ReportFormat::Cp437Text;
  if (options.format) return *options.format;
  if (options.outputFile.empty()) return ReportFormat::Cp437Text;
  return ReportFormatOfName(options.outputFile, false);
}

// Code page 437 keeps the report file's CR LF; UTF-8 has LF, and the key
// to the codes when asked for.
TextForm TextFormOf(ReportFormat format, bool codeKey) {
  return format == ReportFormat::Utf8Text ? TextForm{true, LineEnding::Lf, codeKey} : kCp437Text;
}

// The PDF is the printer's pages: the printer settings of the database
// directory's KINSPN.CFG, as the interactive program loads them, when it
// has one; the defaults otherwise. A file that cannot be read is told, and
// the defaults stand.
void LoadPrinterSettings(FileSystem& files, OutputSettings& settings, std::ostream& err) {
  const std::string path = settings.databaseDir + kConfigurationFileName;
  if (files.Stat(path) != EntryKind::File) return;
  if (Status loaded = LoadConfiguration(files, settings.databaseDir, &settings); !loaded.ok()) {
    err << "kinspan: " << EscapeControlBytes(loaded.message())
        << "; the PDF has the default printer settings\n";
  }
}

// The threads of a run: as many as the processors unless --jobs says;
// more than four per processor only hold more reports in memory, so a
// larger --jobs is lowered to that.
int JobsFor(int asked) {
  const unsigned cores = std::thread::hardware_concurrency();
  if (asked == 0) return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMostJobs));
  if (cores == 0) return asked;
  return static_cast<int>(std::min<unsigned>(static_cast<unsigned>(asked), cores * 4));
}

// Checks and opens the --output file, if there is one: it is written
// beside its name and takes its place when the run ends (see
// HeadlessOutput). kHeadlessAllWritten when the run goes on, else the exit
// code, the reason told.
int OpenOutputFile(const HeadlessOptions& options, FileSystem& files,
                   const std::vector<ProtectedFile>& guarded,
                   std::unique_ptr<OutputFile>* outputFile, std::ostream& err) {
  if (options.outputFile.empty()) return kHeadlessAllWritten;
  Status refused = CheckReportFile(files, options.outputFile, options.outputFile, guarded);
  if (!refused.ok()) {
    err << "kinspan: --output " << EscapeControlBytes(refused.message()) << "\n";
    return kHeadlessBadUse;
  }
  // What is replaced (or, for a device, opened) is checked again, since
  // the name may lead elsewhere by then.
  if (Status opened = files.OpenReplacing(options.outputFile,
                                          ReportFileCheck(files, options.outputFile, guarded),
                                          outputFile);
      !opened.ok()) {
    err << "kinspan: cannot write " << opened.message() << "\n";
    return kHeadlessSomeNotWritten;
  }
  return kHeadlessAllWritten;
}

// The charts of the run: text line by line, or one document; nothing
// when there are none to draw, which leaves an output file as it was.
// False after a failure, which is told.
bool WriteCharts(ChartFormat format, const std::vector<Chart>& charts,
                 const OutputSettings& settings, HeadlessOutput& output, std::ostream& err) {
  if (!IsChartDocument(format)) {
    LineWriter lines(output, TextFormOf(format == ChartFormat::Utf8Text ? ReportFormat::Utf8Text
                                                                        : ReportFormat::Cp437Text,
                                        false));
    for (const std::string& line : ChartTextLines(charts)) {
      if (Status written = lines.Write(line); !written.ok()) {
        output.Discard();
        err << "kinspan: " << written.message() << "\n";
        return false;
      }
    }
    if (!output.wrote()) {
      output.Discard();
      return true;
    }
    return CloseOutput(output, err);
  }
  if (charts.empty()) {
    output.Discard();
    return true;
  }
  std::string bytes;
  if (Status made = ChartDocument(format, charts, settings.page, &bytes); !made.ok()) {
    output.Discard();
    err << "kinspan: " << made.message() << "\n";
    return false;
  }
  return WriteWholeOutput(output, bytes, err);
}

std::vector<RelateTarget> TargetsOf(const std::vector<HeadlessStep>& steps) {
  std::vector<RelateTarget> targets;
  targets.reserve(steps.size());
  for (const HeadlessStep& step : steps) targets.push_back({step.rin, step.shown, step.skipped});
  return targets;
}

// The pedigrees, or the relationship charts, of the run.
int RunCharts(const HeadlessOptions& options, const OutputSettings& settings,
              const std::vector<HeadlessStep>& steps, const FamilyForm& form, Clock& clock,
              HeadlessOutput& output, std::ostream& err) {
  const std::vector<RelateTarget> targets = TargetsOf(steps);
  const CalendarDate today = clock.Today();
  std::vector<Chart> charts;
  int exitCode =
      options.pedigree
          ? DrawPedigrees(targets, options.generations, settings, form, today, err, &charts)
          : DrawRelationshipCharts(options.people, targets, settings, form, today, err, &charts);
  if (!WriteCharts(ChartFormatOf(options), charts, settings, output, err)) {
    exitCode = kHeadlessSomeNotWritten;
  }
  return exitCode;
}

int RunQuery(const HeadlessOptions& options, const OutputSettings& settings,
             const std::vector<HeadlessStep>& steps, const FamilyForm& form, Clock& clock,
             HeadlessOutput& output, TextForm textForm, std::ostream& err) {
  LineWriter lines(output, textForm);
  int exitCode =
      RunPeopleQuery(options.people, settings, TargetsOf(steps), form, clock, lines, err);
  // An answer of no lines leaves an existing output file as it was.
  if (!output.wrote()) {
    output.Discard();
    return exitCode;
  }
  if (!CloseOutput(output, err)) exitCode = kHeadlessSomeNotWritten;
  return exitCode;
}

// The answer lines, kept.
class CollectedAnswers : public ReportDestination {
 public:
  Status Write(std::string_view bytes) override {
    text_ += bytes;
    return Status::Ok();
  }
  std::string name() const override { return "the answers"; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// --relate as one HTML page, made when every answer is in. With no
// answer an output file is left as it was; standard output gets the page.
int RunRelatePage(const HeadlessOptions& options, const OutputSettings& settings,
                  const std::vector<HeadlessStep>& steps, const FamilyForm& form, Clock& clock,
                  HeadlessOutput& output, std::ostream& err) {
  CollectedAnswers answers;
  LineWriter lines(answers, kCp437Text);
  int exitCode =
      RunPeopleQuery(options.people, settings, TargetsOf(steps), form, clock, lines, err);
  if (answers.text().empty() && !output.isStandardOutput()) {
    output.Discard();
    return exitCode;
  }
  if (!WriteWholeOutput(output, AnswerPage(answers.text()), err)) {
    exitCode = kHeadlessSomeNotWritten;
  }
  return exitCode;
}

// The reports of the steps: one document, or text on one thread or on
// --jobs threads.
int RunReports(const HeadlessOptions& options, const std::vector<HeadlessStep>& steps,
               const FamilyForm& form, const OutputSettings& settings, Clock& clock,
               HeadlessOutput& output, std::ostream& err, HeadlessTerminals terminals) {
  const ReportFormat format = OutputFormat(options);
  // Read once, so that every report of the run has the same date.
  const CalendarDate today = clock.Today();
  const bool reportsOnTerminal = options.outputFile.empty() && terminals.out;
  ProgressLine progress(err, terminals.err && !reportsOnTerminal, steps.size());
  const int jobs = JobsFor(options.jobs);
  if (IsWholeDocument(format)) {
    const RunEnding ending =
        RunDocument(steps, form, jobs, settings, today, format, output, err, progress);
    return EndOutput(output, ending, err);
  }
  const TextForm textForm = TextFormOf(format, options.codeKey);
  TextSink text(output, textForm);
  const RunEnding ending =
      jobs == 1 || steps.size() < 2
          ? RunReportsInOrder(steps, form, settings, today, text, err, progress)
          : RunReportsAtOnce(steps, form, jobs, settings, today, output, textForm, err, progress);
  progress.Clear();
  return EndOutput(output, ending, err);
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

  WarningLog warnings;
  const Result<Database> open = OpenNamedDatabase(files, options.directory, &warnings);
  if (!open.ok()) {
    err << "kinspan: " << open.status().message() << "\n";
    return kHeadlessBadUse;
  }
  const Database& db = open.value();
  if (const std::string told = WarningsReport(db.gedcomFile, warnings, options.verbose);
      !told.empty()) {
    err << "kinspan: " << told;
  }
  OutputSettings settings;
  settings.individualCount = db.individualCount;
  settings.marriageCount = db.marriageCount;
  settings.databaseDir = db.directory;
  settings.destination = OutputDestination::File;
  settings.hideLiving = options.people.hideLiving;
  // Who is living is worked out once for all the run's reports and queries.
  if (settings.hideLiving) {
    settings.living = std::make_shared<const LivingTable>(FindLiving(*db.form, clock.Today()));
  }
  settings.halfBlood = options.halfBlood;
  settings.spouses = options.spouses;
  // Every RIN is known before the first report, so a batch file that
  // cannot be read stops the run before anything is written.
  std::vector<HeadlessStep> steps;
  std::vector<ProtectedFile> guarded = DatabaseDirectoryFiles(settings.databaseDir, db.gedcomFile);
  if (Status status = CollectSteps(files, options.sources, &steps, &guarded); !status.ok()) {
    err << "kinspan: " << status.message() << "\n";
    return kHeadlessBadUse;
  }

  const ReportFormat format = OutputFormat(options);
  if (format == ReportFormat::Pdf) LoadPrinterSettings(files, settings, err);
  std::unique_ptr<OutputFile> outputFile;
  if (int opened = OpenOutputFile(options, files, guarded, &outputFile, err);
      opened != kHeadlessAllWritten) {
    return opened;
  }
  HeadlessOutput output = outputFile != nullptr
                              ? HeadlessOutput(std::move(outputFile), options.outputFile)
                              : HeadlessOutput(&out, "standard output");
  // The reports read the form alone, which no thread changes.
  const FamilyForm& form = *db.form;
  if (options.pedigree || options.chart) {
    return RunCharts(options, settings, steps, form, clock, output, err);
  }
  if (format == ReportFormat::Html && options.people.query == PeopleQuery::Relate &&
      !options.chart) {
    return RunRelatePage(options, settings, steps, form, clock, output, err);
  }
  if (options.people.query != PeopleQuery::None) {
    return RunQuery(options, settings, steps, form, clock, output, TextFormOf(format, false), err);
  }
  return RunReports(options, steps, form, settings, clock, output, err, terminals);
}

}  // namespace kinspan
