#include "shell/start.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "database/database.h"
#include "database/names.h"
#include "output/printer_sink.h"
#include "output/report_format.h"
#include "report/kin.h"
#include "search/form.h"
#include "search/matching.h"
#include "shell/batch_file.h"
#include "shell/configuration.h"
#include "shell/file_name.h"
#include "shell/interrupt.h"
#include "shell/main_menu.h"
#include "shell/named_database.h"
#include "shell/protected_files.h"
#include "shell/report_view.h"
#include "shell/screen_recorder.h"
#include "shell/show_failure.h"
#include "shell/written_path.h"
#include "store/probes.h"
#include "text/ascii.h"
#include "text/numbers.h"
#include "tui/line_input.h"
#include "tui/message_row.h"

namespace kinspan {

namespace {

constexpr std::string_view kTitle = "Identify Starting Individual";
constexpr std::int16_t kTop = 10;
constexpr std::int16_t kLeft = 34 - static_cast<std::int16_t>(kTitle.size() / 2);
constexpr char kDefaultBatchFile[] = "INPUT.RIN";
constexpr char kBackdropGlyph = '\xB2';

enum MenuItem : std::int16_t { kKnowRin = 1, kSearch = 2, kBatch = 3, kChangeOutput = 4, kReturn = 5 };

void WriteAt(Console& console, int row, int column, std::string_view text) {
  console.Locate(row, column);
  console.Write(text);
}

// Checks that the report file is none of the program's own files and not
// the batch file being read. Called just before each report and each batch
// notice, since the name may lead elsewhere by then.
// The files no report may reach: the database's, and the batch file.
std::vector<ProtectedFile> GuardedFiles(const Session& session, const std::string& batchPath) {
  std::vector<ProtectedFile> guarded = DatabaseDirectoryFiles(
      session.settings.databaseDir, session.database ? session.database->gedcomFile : "");
  if (!batchPath.empty()) guarded.push_back({batchPath, "the batch file being read"});
  return guarded;
}

// Also hands the printer the check of what it opens, since a printer that
// is a file may lead to one of them as well.
Status CheckReportTarget(Session& session, const std::string& batchPath = "") {
  const OutputSettings& settings = session.settings;
  std::vector<ProtectedFile> guarded = GuardedFiles(session, batchPath);
  session.host.printer.SetWriteCheck(
      ReportFileCheck(session.host.files, "KINSPAN_PRINTER", guarded));
  if (settings.destination != OutputDestination::File) return Status::Ok();
  return CheckReportFile(session.host.files, settings.outputFile, settings.outputFile, guarded);
}

// Where one report or one batch goes besides the screen, as the settings'
// destination says: the printer, or the report file in the format its
// name asks for; none for the screen. What the file opens or replaces is
// checked again against `guarded`.
std::unique_ptr<ReportSink> OutputSink(Session& session, bool batch,
                                       const std::vector<ProtectedFile>& guarded) {
  const OutputSettings& settings = session.settings;
  if (settings.destination == OutputDestination::Printer) {
    return std::make_unique<PrinterSink>(session.host.printer, settings.page);
  }
  if (settings.destination != OutputDestination::File) return nullptr;
  std::string path(TrimTrailingBlanks(settings.outputFile));
  const ReportFormat format = ReportFormatOfName(path, session.utf8ReportFile);
  return std::make_unique<ReportFileSink>(
      session.host.files, std::move(path), format,
      FormatOptions{settings.page, batch, LineEnding::CrLf, session.codeKey},
      ReportFileCheck(session.host.files, settings.outputFile, guarded));
}

// What one report or one batch writes beyond the screen: the lines it
// shows, for the view at its end, and its output. A batch passes the path
// of its file, which no report may reach.
struct ReportRun {
  explicit ReportRun(Session& session, const std::string& batchPath = "")
      : output(OutputSink(session, !batchPath.empty(), GuardedFiles(session, batchPath))) {}
  ScrollBack shown;
  std::unique_ptr<ReportSink> output;
  bool interrupted = false;  // Ctrl+C abandoned a report of the run
  bool wrote = false;        // a report or a notice went to the output
};

// The database of the settings as it is now: the session's, read again
// only when one of its files (or its GEDCOM file) has changed, or opened
// the first time. What opens becomes the session's.
Result<Database> CurrentDatabase(Session& session) {
  const std::string directory(TrimTrailingBlanks(session.settings.databaseDir));
  // Warnings were shown when the database was chosen; a file read again
  // after a change does not show them again.
  WarningLog warnings;
  Result<Database> opened =
      session.database && session.database->directory == directory
          ? ReopenNamedDatabase(session.host.files, *session.database, &warnings)
          : OpenDatabase(session.host.files, directory);
  if (opened.ok()) session.database = opened.value();
  return opened;
}

// The form to show a record from before a report: the current database's,
// or none (every record empty) when it does not open, which the report
// then says.
std::shared_ptr<const FamilyForm> ShownForm(Session& session) {
  const Result<Database> opened = CurrentDatabase(session);
  return opened.ok() ? opened.value().form : std::make_shared<const FamilyForm>();
}

// Runs the report of `rin` on the database as it is now (see
// CurrentDatabase): its counts become the session's, and every record of
// the report comes from that one state of the database. A database that
// cannot be opened, or a report file that has become one it must not be,
// is shown, and the report counts as failed. The lines the report writes
// on the screen are added to the run's.
ReportOutcome RunReport(Session& session, ReportRun& run, std::int32_t rin,
                        const std::string& batchPath = "") {
  if (Status refused = CheckReportTarget(session, batchPath); !refused.ok()) {
    ShowFailure(session, refused);
    return ReportOutcome::Failed;
  }
  const Host& host = session.host;
  const Result<Database> opened = CurrentDatabase(session);
  if (!opened.ok()) {
    ShowFailure(session, opened.status());
    return ReportOutcome::Failed;
  }
  session.settings.individualCount = opened.value().individualCount;
  session.settings.marriageCount = opened.value().marriageCount;
  InterruptWatch watch(host.console);
  ScreenRecorder screen(watch, run.shown);
  ReportTargets targets{screen, *opened.value().form, host.clock, run.output.get()};
  const ReportOutcome outcome =
      RunRelativesReport(targets, rin, session.settings, session.workspace).outcome;
  if (watch.interrupted()) run.interrupted = true;
  if (outcome == ReportOutcome::Written || outcome == ReportOutcome::Abandoned) run.wrote = true;
  return outcome;
}

// Closes the output once its report or batch is done, which writes a
// whole-document report file; a failure is shown. Returns where the file
// went when it is in one of the newer formats and was written, else "".
std::string FinishRun(Session& session, ReportRun& run) {
  if (!run.output) return "";
  if (Status closed = run.output->Close(); !closed.ok()) {
    ShowFailure(session, Status::Failure("Report file " + closed.message()));
    return "";
  }
  const std::string path(TrimTrailingBlanks(session.settings.outputFile));
  if (!run.wrote || session.settings.destination != OutputDestination::File ||
      ReportFormatOfName(path, session.utf8ReportFile) == ReportFormat::Cp437Text) {
    return "";
  }
  return WrittenPath(session.host.files, path);
}

// Waits for a key after a report or a whole batch, then clears the screen.
// A scroll key first shows what it wrote on the screen, and the closing
// screen comes back when that view is left. `writtenTo`, when not empty,
// is told on row 23: below the last line, which a full screen scrolls up
// to make room.
void ClosingStep(Session& session, const ScrollBack& shown, const std::string& writtenTo = "") {
  Console& console = session.host.console;
  if (!writtenTo.empty()) {
    SetColours(console, session.normalColours);
    const std::string line = WrittenLine(writtenTo);
    if (console.CursorRow() > 23) {
      // The line being written on row 24 scrolls up onto row 23.
      console.Locate(24, 1);
      console.WriteLine(std::string(TrimTrailingBlanks(line)));
    } else {
      WriteAt(console, 23, 1, line);
    }
  }
  SetColours(console, session.messageColours);
  WriteAt(console, 24, 35, "Hit <Enter>");
  // On a short terminal it takes the place of the report's key line.
  console.SetShortScreenLastRow(24);
  const ReportViewColours colours{session.normalColours, session.messageColours};
  KeyCode key = WaitKey(console);
  while (IsScrollKey(key) && ShowReportView(console, shown, key, colours)) key = WaitKey(console);
  SetColours(console, session.normalColours);
  console.Clear();
}

void KnowRin(Session& session) {
  Console& console = session.host.console;
  SetColours(console, session.normalColours);
  console.Locate(17, 33);
  std::int32_t rin = ReadNumber(console, "Which RIN");
  session.startingRin = rin;
  std::int32_t count = session.settings.individualCount;
  if (rin < 1 || rin > count) {
    SetColours(console, session.messageColours);
    WriteAt(console, 18, 15, "RINs must be between 1 and" + NumberText(count) + ".  Hit <Enter>");
    console.SetColours(7, 0);
    WaitKey(console);
    WriteAt(console, 17, 1, std::string(80, kBackdropGlyph));
    WriteAt(console, 18, 1, std::string(80, kBackdropGlyph));
    return;
  }
  DrawSearchForm(console);
  const std::shared_ptr<const FamilyForm> form = ShownForm(session);
  session.workspace.individual = form->Individual(rin);
  ShowIndividualSummary(console, *form, session.normalColours, session.workspace.individual);
  SetColours(console, session.messageColours);
  WriteAt(console, 23, 1, "RIN =" + NumberText(rin) + " Is this the individual? (Y/N)");
  SetColours(console, session.normalColours);
  for (;;) {
    KeyCode key = UpperCaseKey(WaitKey(console));
    if (key == 'N') return;
    if (key == 'Y') break;
  }
  ReportRun run(session);
  RunReport(session, run, rin);
  const std::string writtenTo = FinishRun(session, run);
  ClosingStep(session, run.shown, writtenTo);
}

void Search(Session& session) {
  Console& console = session.host.console;
  session.startingRin = 0;
  Database shown;
  shown.directory = TrimTrailingBlanks(session.settings.databaseDir);
  if (Result<Database> opened = CurrentDatabase(session); opened.ok()) {
    shown = opened.value();
  } else {
    // The search then says that it cannot be opened.
    shown.form = std::make_shared<const FamilyForm>();
  }
  SearchIndividual(
      console, [&session] { return CurrentDatabase(session); }, shown, session.startingRin,
      session.normalColours, session.messageColours, session.workspace.individual);
  if (session.startingRin > 0) {
    ReportRun run(session);
    RunReport(session, run, session.startingRin);
    const std::string writtenTo = FinishRun(session, run);
    ClosingStep(session, run.shown, writtenTo);
  } else if (session.startingRin == 0) {
    ShowRowMessage(console, "No match found.  Hit <Enter>",
                   {session.messageColours, session.normalColours, 0, 29});
  }
}

// Shows a batch line that gives no report and writes it to the report
// output, so a long batch never drops a RIN silently. A failure to write it
// is shown and ends the batch.
Status ReportSkippedLine(Session& session, ReportRun& run, const std::string& text,
                         const std::string& batchPath) {
  ScreenRecorder(session.host.console, run.shown).WriteLine(text);
  Status status = CheckReportTarget(session, batchPath);
  if (status.ok() && run.output) status = run.output->Emit(BatchNoticeEvent{text});
  if (!status.ok()) ShowFailure(session, status);
  if (status.ok() && run.output) run.wrote = true;
  return status;
}

// Says on the screen, and in a whole-document report file, where Ctrl+C
// stopped the batch; a text file shows it by the report cut short.
void ReportBatchStopped(Session& session, ReportRun& run, const std::string& text) {
  ScreenRecorder(session.host.console, run.shown).WriteLine(text);
  if (session.settings.destination != OutputDestination::File || !run.output ||
      !IsWholeDocument(ReportFormatOfName(TrimTrailingBlanks(session.settings.outputFile),
                                          session.utf8ReportFile))) {
    return;
  }
  if (Status status = run.output->Emit(BatchNoticeEvent{text}); !status.ok()) {
    ShowFailure(session, status);
  } else {
    run.wrote = true;
  }
}

// Runs the lines read when the file was opened, in order. A failed report
// or notice ends the batch, since the next would fail the same way; Ctrl+C
// during a report ends it after that report.
void RunBatch(Session& session, ReportRun& run, const std::string& name,
              const std::string& path, const std::vector<BatchLine>& lines) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const BatchLine& line = lines[i];
    std::string where = "Line" + NumberText(line.number) + "of " + name + " skipped: ";
    Status noted = Status::Ok();
    if (!line.hasNumber) {
      noted = ReportSkippedLine(session, run, where + "it holds no number.", path);
    } else if (line.value < 1 || line.value > session.settings.individualCount) {
      noted = ReportSkippedLine(
          session, run,
          where + "RIN" +
              NumberText(static_cast<std::int32_t>(std::clamp<std::int64_t>(line.value, -99999,
                                                                            999999))) +
              "is not between 1 and" + NumberText(session.settings.individualCount) + ".",
          path);
    } else {
      session.startingRin = static_cast<std::int32_t>(line.value);
      if (RunReport(session, run, session.startingRin, path) == ReportOutcome::Failed) return;
      if (run.interrupted) {
        const auto left = static_cast<std::int32_t>(lines.size() - i - 1);
        ReportBatchStopped(session, run,
                           "Line" + NumberText(line.number) + "of " + name +
                               ": Ctrl+C stopped the batch;" + NumberText(left) + "lines not run.");
        return;
      }
    }
    if (!noted.ok()) return;
  }
}

// Why the batch file may not be read, or "".
std::string BatchProblem(Session& session, const std::string& path,
                         std::vector<BatchLine>* lines) {
  FileSystem& files = session.host.files;
  if (FileExists(files, path) == 0) return " doesn't exists.  Hit any key to continue.";
  if (session.settings.destination == OutputDestination::File) {
    bool same = false;
    if (SameFile(files, path, session.settings.outputFile, &same).ok() && same) {
      return " is the report file.  Hit any key to continue.";
    }
  }
  if (Status read = ReadBatchFile(files, path, lines); !read.ok()) {
    return " cannot be read (" + read.message() + ").  Hit any key to continue.";
  }
  return "";
}

void Batch(Session& session) {
  Console& console = session.host.console;
  SetColours(console, session.normalColours);
  WriteAt(console, 18, 15, "Location and name of input file: ");
  std::string name = ReadFileName(console);
  WriteAt(console, 18, 1, std::string(80, ' '));
  if (name.empty()) name = kDefaultBatchFile;
  std::string path = TypedFilePath(session.settings.databaseDir, name);
  std::vector<BatchLine> lines;
  if (std::string problem = BatchProblem(session, path, &lines); !problem.empty()) {
    WriteAt(console, 18, 15, name + problem);
    WaitKey(console);
    SetColours(console, session.normalColours);
    WriteAt(console, 18, 1, std::string(80, ' '));
    return;
  }
  ReportRun run(session, path);
  RunBatch(session, run, name, path, lines);
  const std::string writtenTo = FinishRun(session, run);
  ClosingStep(session, run.shown, writtenTo);
}

}  // namespace

MainState RunStartingIndividualMenu(Session& session) {
  for (;;) {
    switch (ShowMainMenu(session, kTitle, kTop, kLeft,
                         {"1.  Know RIN", "2.  Do not know RIN", "3.  File input",
                          "4.  Change output", "0.  Return to System"})) {
      case kKnowRin:
        KnowRin(session);
        break;
      case kSearch:
        Search(session);
        break;
      case kBatch:
        Batch(session);
        break;
      case kChangeOutput:
        return MainState::OutputLocationMenu;
      default:  // "Return to System", or Esc
        return MainState::End;
    }
  }
}

}  // namespace kinspan
