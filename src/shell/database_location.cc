#include "shell/database_location.h"

#include "database/database.h"
#include "database/readers.h"
#include "database/unfinished_import.h"
#include "text/cp437.h"
#include "tui/line_input.h"
#include "shell/backdrop.h"
#include "shell/configuration.h"
#include "shell/main_menu.h"
#include "shell/named_database.h"
#include "shell/show_failure.h"
#include "store/probes.h"
#include "text/paths.h"

namespace kinspan {

namespace {

constexpr std::size_t kScreenColumns = 80;
constexpr std::string_view kTitle = " Where is the PAF database located? ";
constexpr std::int16_t kTop = 11;

enum MenuItem : std::int16_t { kDriveA = 1, kDriveB = 2, kPafData = 3, kOther = 4, kReturn = 5 };

// The typed directory, asked for in the colours the menu left current.
std::string ReadTypedDirectory(Session& session) {
  Console& console = session.host.console;
  console.Locate(18, 25);
  console.Write("Location of PAF database: ");
  console.SetCursorVisible(true);
  std::string directory = ReadLine(console);
  console.SetCursorVisible(false);
  SetColours(console, session.normalColours);
  console.Locate(18, 25);
  console.Write(std::string(80, ' '));
  return directory;
}

// The directory chosen in the menu, or nothing for "Return to System".
std::optional<std::string> ChooseDatabaseLocation(Session& session) {
  switch (ShowMainMenu(
      session, kTitle, kTop,
      {"1.  A:", "2.  B:", "3.  C:\\PAF\\DATA", "4.  Other", "0.  Return to System"})) {
    case kDriveA:
      return "A:";
    case kDriveB:
      return "B:";
    case kPafData:
      return "C:\\PAF\\DATA\\";
    case kReturn:
      return std::nullopt;
    default:  // "Other" or Esc
      return ReadTypedDirectory(session);
  }
}

std::string_view RefusalText(DatabaseVerdict verdict) {
  switch (verdict) {
    case DatabaseVerdict::NoDirectory:
      return "The directory you have selected does not exist.";
    case DatabaseVerdict::NoNameFile:
      return "The directory you have selected does not contain a PAF database.";
    case DatabaseVerdict::UnreadableGedcom:
      return "The file you have selected cannot be read as a GEDCOM file.";
    case DatabaseVerdict::Incomplete:
    case DatabaseVerdict::Unfinished:
    case DatabaseVerdict::Accepted:
      break;
  }
  return "The directory you have selected does not contain a complete PAF database.";
}

// `named`, when not empty, is the directory shown on the line below the
// message: the one given on the command line, which the screen shows
// nowhere else. The check's reason, when it has one, follows.
void ShowRefusal(Console& console, const DatabaseCheck& check, const std::string& named) {
  console.Clear();
  console.WriteLine(RefusalText(check.verdict));
  if (!named.empty()) {
    // The shell hands over UTF-8; the screen shows code page 437.
    const std::string shown = IsValidUtf8(named) ? Utf8ToCp437(named) : named;
    console.WriteLine(shown.substr(0, kScreenColumns));
  }
  if (!check.reason.empty()) console.WriteLine(check.reason);
  console.WriteLine("");
  console.WriteLine("Hit any key to try again.");
  WaitKey(console);
}

// Loads the printer values of `directory`'s KINSPN.CFG into the session's
// settings; called only when that file exists. What the file does not
// hold validly keeps the value in force; a file that cannot be read at all
// is reported on row 23.
void LoadDirectoryConfiguration(Session& session, const std::string& directory) {
  Status loaded = LoadConfiguration(session.host.files, directory, &session.settings);
  if (!loaded.ok()) {
    ShowFailure(session, Status::Failure(std::string(kConfigurationFileName) +
                                         " not read: " + loaded.message()));
  }
}

void AcceptDatabaseDirectory(Session& session, const std::string& directory,
                             const DatabaseCheck& check) {
  if (FileExists(session.host.files, directory + "KINSPN.CFG") == -1) {
    LoadDirectoryConfiguration(session, directory);
  }
  ShowTitleScreen(session.host.console);
  session.settings.individualCount = check.individualCount;
  session.settings.marriageCount = check.marriageCount;
  session.database = check.database;
  // Kept whole: a cut directory would name a different place on a host
  // with long paths.
  session.settings.databaseDir = directory;
}

}  // namespace

DatabaseCheck CheckDatabaseDirectory(FileSystem& files, const std::string& directory) {
  DatabaseCheck check;
  if (DirectoryExists(files, directory) == 0) return check;
  if (Status finished = CheckImportFinished(files, directory); !finished.ok()) {
    check.verdict = DatabaseVerdict::Unfinished;
    check.reason = finished.message();
    return check;
  }
  check.verdict = DatabaseVerdict::NoNameFile;
  if (FileExists(files, directory + kNameFile) == 0) return check;
  // Every later step reads the two record files; refusing them here beats
  // a report that reads nothing.
  check.verdict = DatabaseVerdict::Incomplete;
  const Result<Database> database = OpenDatabase(files, directory);
  if (!database.ok()) return check;
  check.verdict = DatabaseVerdict::Accepted;
  check.individualCount = database.value().individualCount;
  check.marriageCount = database.value().marriageCount;
  check.database = database.value();
  return check;
}

DatabaseCheck CheckGedcomFile(FileSystem& files, const std::string& path, WarningLog* warnings) {
  DatabaseCheck check;
  Result<Database> database = OpenGedcomDatabase(files, path, warnings);
  if (!database.ok()) {
    check.verdict = DatabaseVerdict::UnreadableGedcom;
    check.reason = database.status().message();
    return check;
  }
  check.verdict = DatabaseVerdict::Accepted;
  check.individualCount = database.value().individualCount;
  check.marriageCount = database.value().marriageCount;
  check.database = database.value();
  return check;
}

MainState RunDatabaseLocationMenu(Session& session) {
  for (;;) {
    std::optional<std::string> chosen;
    const bool fromCommandLine = !session.commandLineDirectory.empty();
    if (fromCommandLine) {
      chosen = std::move(session.commandLineDirectory);
      session.commandLineDirectory.clear();
    } else {
      chosen = ChooseDatabaseLocation(session);
      if (!chosen) return MainState::End;
    }
    if (NamesGedcomFile(session.host.files, *chosen)) {
      WarningLog warnings;
      const DatabaseCheck check = CheckGedcomFile(session.host.files, *chosen, &warnings);
      if (check.verdict == DatabaseVerdict::Accepted) {
        AcceptDatabaseDirectory(session, check.database.directory, check);
        session.menuNote = WarningsLine(warnings);
        return MainState::OutputLocationMenu;
      }
      ShowRefusal(session.host.console, check, fromCommandLine ? *chosen : "");
      continue;
    }
    const std::string directory = WithFinalSeparator(std::move(*chosen));
    const DatabaseCheck check = CheckDatabaseDirectory(session.host.files, directory);
    if (check.verdict == DatabaseVerdict::Accepted) {
      AcceptDatabaseDirectory(session, directory, check);
      return MainState::OutputLocationMenu;
    }
    ShowRefusal(session.host.console, check, fromCommandLine ? directory : "");
  }
}

}  // namespace kinspan
