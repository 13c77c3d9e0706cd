/*
 * Runs the interactive program as a small state machine: each menu's function returns the state to
 * run next, until the end state comes up. One Session, passed by reference through the states,
 * carries what they share. It takes its defaults first and the caller's choices after them, and
 * only then does the loop start, at the database location menu.
 */
#include "shell/driver.h"

#include "text/printable.h"
#include "shell/backdrop.h"
#include "shell/database_location.h"
#include "shell/interrupt.h"
#include "shell/main_menu.h"
#include "shell/output.h"
#include "shell/start.h"
#include "text/ascii.h"
#include "text/paths.h"

namespace kinspan {

namespace {

// The longest item has 31 characters, so padding to 33 gives the items one length with at least
// two blanks after the text.
constexpr std::size_t kPrinterItemWidth = 33;

constexpr std::string_view kPrinterItems[] = {
    "0.  Proceed to print",
    "1.  Compressed (toggle)",
    "2.  Compressed ON printer code",
    "3.  Compressed OFF printer code",
    "4.  Top margin",
    "5.  Bottom margin",
    "6.  Left margin",
    "7.  Right margin",
    "8.  Paper height",
    "9.  Paper width",
    "S.  Save configuration",
};

WindowSpec MenuWindowDefaults() {
  WindowSpec spec;
  spec.mode = kWindowMenu;
  spec.edge = 2;
  spec.frameFg = 14;
  spec.frameBg = 7;
  spec.itemFg = 0;
  spec.itemBg = 7;
  spec.highlightFg = 15;
  spec.highlightBg = 0;
  spec.titleFg = 14;
  spec.titleBg = 7;
  spec.footerFg = 14;
  spec.footerBg = 7;
  spec.selected = 1;
  return spec;
}

// There is no default label, so a compiler that checks switches can report a state added without a
// case.
MainState RunState(Session& session, MainState state) {
  switch (state) {
    case MainState::DatabaseLocationMenu:
      return RunDatabaseLocationMenu(session);
    case MainState::OutputLocationMenu:
      return RunOutputLocationMenu(session);
    case MainState::StartingIndividualMenu:
      return RunStartingIndividualMenu(session);
    case MainState::End:
      break;
  }
  return MainState::End;
}

// Both ways out of the loop, the end state and ReturnToSystem, come here; a FatalError leaves
// RunDriver without it.
void EndProgram(Console& console) {
  console.Clear();
  console.SetCursorVisible(true);
}

}  // namespace

std::string MenuFooter() {
  // Up and down arrows (24, 25) and the Enter key's arrow (17, 196, 217).
  return std::string(" <Character> ") + "\x18 \x19 " + "or " + "\x11\xC4\xD9";
}

void SetSessionDefaults(Session& session) {
  session.window = MenuWindowDefaults();
  // Without this a second call would append the items again.
  session.printerItems.clear();
  for (std::string_view item : kPrinterItems) {
    session.printerItems.push_back(PaddedItem(item, kPrinterItemWidth));
  }
  session.footer = MenuFooter();
  session.printerTitle = " Output to the printer will be: ";
  session.normalColours = kNormalColours;
  session.messageColours = kMessageColours;
  session.settings = OutputSettings{};
}

std::string DirectoryFromCommandLine(std::string_view commandTail) {
  std::size_t start = commandTail.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  std::string_view directory = commandTail.substr(start);
  // DOS made the command line capitals; a host path keeps its letters, so
  // that messages show it as it was typed.
  return IsHostStylePath(directory) ? std::string(directory) : UpperCase(directory);
}

Result<ReportChoices> ReportChoicesOf(const char* charset, bool hideLiving) {
  ReportChoices choices;
  choices.hideLiving = hideLiving;
  // A std::string must not be built from a null pointer, so an unset variable becomes the empty
  // name, which passes as the default.
  const std::string name = UpperCase(charset != nullptr ? charset : "");
  if (name == "UTF-8" || name == "UTF8") {
    choices.utf8ReportFile = true;
  } else if (!name.empty() && name != "CP437" && name != "IBM437") {
    // The name is not empty here, so `charset` is not null. Its control bytes are escaped because
    // the message may reach a terminal.
    return Status::Failure("KINSPAN_CHARSET=" + EscapeControlBytes(charset) +
                           " is no character set for report files: UTF-8, or CP437 (the "
                           "default)");
  }
  return choices;
}

void RunDriver(Host& host, std::string_view commandTail, const ReportChoices& choices) {
  InterruptibleConsole console(host.console);
  // The states get this Host rather than the caller's, so their key waits go through the
  // interruptible console.
  Host interruptible{console, host.files, host.printer, host.clock};
  Session session{interruptible};
  SetSessionDefaults(session);
  session.utf8ReportFile = choices.utf8ReportFile;
  session.codeKey = choices.codeKey;
  // These must follow SetSessionDefaults, which replaces the settings as a whole.
  session.settings.hideLiving = choices.hideLiving;
  session.settings.halfBlood = choices.halfBlood;
  session.settings.spouses = choices.spouses;
  ShowTitleScreen(console);
  session.commandLineDirectory = DirectoryFromCommandLine(commandTail);
  MainState state = MainState::DatabaseLocationMenu;
  try {
    while (state != MainState::End) state = RunState(session, state);
  } catch (const ReturnToSystem&) {
    // Ctrl+C may come while a message's colours are current.
    SetColours(console, session.normalColours);
  }
  EndProgram(console);
}

}  // namespace kinspan
