#ifndef KINSPAN_SHELL_SESSION_H_
#define KINSPAN_SHELL_SESSION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/database.h"
#include "host/colours.h"
#include "host/host.h"
#include "report/output_settings.h"
#include "report/report_workspace.h"
#include "shell/window.h"

namespace kinspan {

// The menus the program moves between after start-up.
enum class MainState { DatabaseLocationMenu, OutputLocationMenu, StartingIndividualMenu, End };

// Everything that lives for the whole run: the screen's state, the
// settings and the one report workspace. The driver owns the one instance
// and lends it to each menu.
struct Session {
  explicit Session(Host& lent) : host(lent) {}

  Host& host;
  OutputSettings settings;
  // The one window spec of every menu; menus change only top, left and
  // selected.
  WindowSpec window;
  // The five items of whichever main menu is showing, and the eleven of the
  // printer settings menu; each item blank-padded to its menu's width.
  std::vector<std::string> menuItems;
  std::vector<std::string> printerItems;
  std::string footer;
  std::string printerTitle;
  ColourPair normalColours = kNormalColours;
  ColourPair messageColours = kMessageColours;
  std::int32_t startingRin = 0;
  // The database as last opened, read again only when a file of it
  // changes (see ReopenDatabase); none before the first.
  std::optional<Database> database;
  // The buffers of the search and the reports, for the whole run; the
  // driver never looks inside.
  ReportWorkspace workspace;
  // Text report files in UTF-8 with CR LF instead of code page 437.
  bool utf8ReportFile = false;
  // Those files end each report with the key to its codes.
  bool codeKey = false;
  // The directory (or GEDCOM file) from the command line, tried once in
  // place of the database location menu; empty when none was given.
  std::string commandLineDirectory;
  // A line for row 23, shown once with the next main menu: the warnings
  // of the GEDCOM file just read. Empty for none.
  std::string menuNote;
};

}  // namespace kinspan

#endif  // KINSPAN_SHELL_SESSION_H_
