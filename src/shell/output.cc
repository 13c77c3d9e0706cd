#include "shell/output.h"

#include "shell/main_menu.h"

namespace kinspan {

namespace {

constexpr std::string_view kTitle = " What is the location of the output?";
constexpr std::int16_t kTop = 11;

enum MenuItem : std::int16_t {
  kScreen = 1,
  kPrinter = 2,
  kFile = 3,
  kChangeDirectory = 4,
  kReturn = 5
};

}  // namespace

// The printer settings and the report file questions come with the output
// settings; until then Printer and File show this menu again.
MainState RunOutputLocationMenu(Session& session) {
  for (;;) {
    switch (ShowMainMenu(session, kTitle, kTop,
                         {"1.  Screen", "2.  Printer", "3.  File", "4.  Change directory",
                          "0.  Return to System"})) {
      case kScreen:
        session.settings.destination = OutputDestination::Screen;
        return MainState::StartingIndividualMenu;
      case kPrinter:
      case kFile:
        break;
      case kReturn:
        return MainState::End;
      default:  // "Change directory" or Esc
        return MainState::DatabaseLocationMenu;
    }
  }
}

}  // namespace kinspan
