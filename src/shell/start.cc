#include "shell/start.h"

#include <algorithm>
#include <optional>

#include "database/names.h"
#include "database/readers.h"
#include "host/line_input.h"
#include "report/kin.h"
#include "search/form.h"
#include "search/matching.h"
#include "shell/configuration.h"
#include "shell/main_menu.h"
#include "store/probes.h"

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

void RunReport(Session& session, std::int32_t rin) {
  RunRelativesReport(session.host, rin, session.individual, session.marriage, session.settings,
                     session.indexEntry, session.arrayBlock, session.arrays);
}

// After a report, or after a whole batch.
void ClosingStep(Session& session) {
  Console& console = session.host.console;
  SetColours(console, session.messageColours);
  WriteAt(console, 24, 35, "Hit <Enter>");
  WaitKey(console);
  SetColours(console, session.normalColours);
  console.Clear();
}

void KnowRin(Session& session) {
  Console& console = session.host.console;
  const std::string& directory = session.settings.databaseDir;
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
  session.individual = ReadIndividual(session.host.files, directory, rin);
  ShowIndividualSummary(console, session.host.files, directory, session.normalColours.foreground,
                        session.normalColours.background, session.individual);
  SetColours(console, session.messageColours);
  WriteAt(console, 23, 1, "RIN =" + NumberText(rin) + " Is this the individual? (Y/N)");
  SetColours(console, session.normalColours);
  for (;;) {
    KeyCode key = UpperCaseKey(WaitKey(console));
    if (key == 'N') return;
    if (key == 'Y') break;
  }
  RunReport(session, rin);
  ClosingStep(session);
}

void Search(Session& session) {
  Console& console = session.host.console;
  session.startingRin = 0;
  SearchIndividual(console, session.host.files, session.settings.databaseDir, session.startingRin,
                   session.normalColours.foreground, session.normalColours.background,
                   session.messageColours.foreground, session.messageColours.background,
                   session.individual);
  if (session.startingRin > 0) {
    RunReport(session, session.startingRin);
    ClosingStep(session);
  } else if (session.startingRin == 0) {
    SetColours(console, session.messageColours);
    WriteAt(console, 23, 1, "No match found.  Hit <Enter>");
    WaitKey(console);
    SetColours(console, session.normalColours);
    WriteAt(console, 23, 1, std::string(29, ' '));
  }
}

// A whole number as the batch file holds it: leading blanks skipped, the
// number ending at the first character that is not a digit. Nothing when
// the line holds no digits there.
std::optional<std::int64_t> NumberOnLine(std::string_view line) {
  std::size_t i = line.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  bool negative = line[i] == '-';
  if (line[i] == '-' || line[i] == '+') ++i;
  std::int64_t value = 0;
  std::size_t digits = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i, ++digits) {
    if (value < 1'000'000'000'000) value = value * 10 + (line[i] - '0');
  }
  if (digits == 0) return std::nullopt;
  return negative ? -value : value;
}

// A batch line that gives no report is said on the screen and in the
// report output, so a long batch does not lose a RIN silently.
void ReportSkippedLine(Session& session, const std::string& text) {
  Console& console = session.host.console;
  console.WriteLine(text);
  const OutputSettings& settings = session.settings;
  std::string line = text + "\r\n";
  if (settings.destination == OutputDestination::File) {
    session.host.files.AppendFile(settings.outputFile, line);
  } else if (settings.destination == OutputDestination::Printer) {
    Printer& printer = session.host.printer;
    if (printer.Open().ok()) {
      printer.Write(std::string(std::max<int>(settings.leftMargin, 0), ' ') + line);
      printer.Close();
    }
  }
}

void RunBatch(Session& session, const std::string& name, std::unique_ptr<InputFile> file) {
  std::string line;
  bool atEnd = false;
  for (int lineNumber = 1;; ++lineNumber) {
    if (!file->ReadLine(&line, &atEnd).ok() || atEnd) break;
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    std::optional<std::int64_t> rin = NumberOnLine(line);
    std::string where = "Line" + NumberText(lineNumber) + "of " + name + " skipped: ";
    if (!rin) {
      ReportSkippedLine(session, where + "it holds no number.");
    } else if (*rin < 1 || *rin > session.settings.individualCount) {
      ReportSkippedLine(session, where + "RIN" + NumberText(static_cast<std::int32_t>(
                                                    std::clamp<std::int64_t>(*rin, -99999, 999999))) +
                                     "is not between 1 and" +
                                     NumberText(session.settings.individualCount) + ".");
    } else {
      session.startingRin = static_cast<std::int32_t>(*rin);
      RunReport(session, session.startingRin);
    }
  }
}

void Batch(Session& session) {
  Console& console = session.host.console;
  SetColours(console, session.normalColours);
  WriteAt(console, 18, 15, "Location and name of input file: ");
  std::string name = ReadLine(console);
  WriteAt(console, 18, 1, std::string(80, ' '));
  if (name.empty()) name = kDefaultBatchFile;
  std::string path = session.settings.databaseDir + name;
  std::unique_ptr<InputFile> file;
  std::string problem;
  if (FileExists(session.host.files, path) == 0) {
    problem = " doesn't exists.  Hit any key to continue.";
  } else if (Status opened = session.host.files.OpenForReading(path, &file); !opened.ok()) {
    problem = " cannot be read (" + opened.message() + ").  Hit any key to continue.";
  }
  if (!problem.empty()) {
    WriteAt(console, 18, 15, name + problem);
    WaitKey(console);
    SetColours(console, session.normalColours);
    WriteAt(console, 18, 1, std::string(80, ' '));
    return;
  }
  RunBatch(session, name, std::move(file));
  ClosingStep(session);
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
