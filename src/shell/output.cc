#include "shell/output.h"

#include "tui/line_input.h"
#include "output/report_format.h"
#include "shell/file_name.h"
#include "shell/main_menu.h"
#include "shell/printer_settings.h"
#include "shell/protected_files.h"
#include "shell/show_failure.h"
#include "shell/written_path.h"
#include "store/probes.h"

namespace kinspan {

namespace {

constexpr std::string_view kTitle = " What is the location of the output?";
constexpr std::int16_t kTop = 11;
constexpr char kDefaultReportFile[] = "PRINT.DAT";

enum MenuItem : std::int16_t { kScreen = 1, kPrinter = 2, kFile = 3, kChangeDirectory = 4, kReturn = 5 };

void BlankRow18(Console& console) {
  console.Locate(18, 1);
  console.Write(std::string(80, ' '));
}

// Asks for the report file, again while the name given is one of the
// program's own files or, for HTML, PDF and UTF-8 text, is in a directory
// that does not exist. A text file that exists is replaced or added to as
// the user says; an HTML or PDF file is a whole document, so "N" asks for
// another name instead. Returns false when the old file had to go and
// could not be deleted; the user has been told and the menu comes back.
bool AskForReportFile(Session& session) {
  Console& console = session.host.console;
  OutputSettings& settings = session.settings;
  settings.destination = OutputDestination::File;
  const std::vector<ProtectedFile> guarded = DatabaseDirectoryFiles(
      settings.databaseDir, session.database ? session.database->gedcomFile : "");
  for (;;) {
    SetColours(console, session.normalColours);
    console.Locate(18, 15);
    console.Write("Location and name of file: ");
    std::string name = ReadFileName(console);
    BlankRow18(console);
    if (name.empty()) name = kDefaultReportFile;
    std::string path = TypedFilePath(settings.databaseDir, name);
    if (Status refused = CheckReportFile(session.host.files, path, name, guarded); !refused.ok()) {
      ShowFailure(session, refused);
      continue;
    }
    // The newer formats say at once that the file cannot be written there;
    // the code page 437 file finds out as the DOS program did.
    if (ReportFormatOfName(name, session.utf8ReportFile) != ReportFormat::Cp437Text) {
      if (Status missing = CheckReportDirectory(session.host.files, path, name); !missing.ok()) {
        ShowFailure(session, missing);
        continue;
      }
    }
    if (FileExists(session.host.files, path) == -1) {
      console.Locate(18, 15);
      console.Write(name + " already exists.  Overwrite it? (Y/N) ");
      KeyCode key = WaitKey(console);
      SetColours(console, session.normalColours);
      BlankRow18(console);
      if (key == 'Y' || key == 'y') {
        // Again, just before the delete: the name may lead elsewhere now.
        if (Status refused = CheckReportFile(session.host.files, path, name, guarded);
            !refused.ok()) {
          ShowFailure(session, refused);
          continue;
        }
        if (Status removed = session.host.files.Remove(path); !removed.ok()) {
          ShowFailure(session, removed);
          return false;
        }
      } else if (IsWholeDocument(ReportFormatOfName(name, session.utf8ReportFile))) {
        continue;
      }
    }
    // The whole path: cutting it to the DOS record's 60 characters would
    // send the report to another file.
    settings.outputFile = ReportFilePath(settings.databaseDir, name);
    return true;
  }
}

}  // namespace

MainState RunOutputLocationMenu(Session& session) {
  for (;;) {
    switch (ShowMainMenu(session, kTitle, kTop,
                         {"1.  Screen", "2.  Printer", "3.  File", "4.  Change directory",
                          "0.  Return to System"})) {
      case kScreen:
        session.settings.destination = OutputDestination::Screen;
        return MainState::StartingIndividualMenu;
      case kPrinter:
        RunPrinterSettings(session);
        return MainState::StartingIndividualMenu;
      case kFile:
        if (AskForReportFile(session)) return MainState::StartingIndividualMenu;
        break;
      case kReturn:
        return MainState::End;
      default:  // "Change directory" or Esc
        return MainState::DatabaseLocationMenu;
    }
  }
}

}  // namespace kinspan
