#ifndef KINSPAN_SHELL_DRIVER_H_
#define KINSPAN_SHELL_DRIVER_H_

#include <string>
#include <string_view>

#include "host/host.h"
#include "host/result.h"
#include "shell/session.h"

namespace kinspan {

// How the interactive program writes its reports.
struct ReportChoices {
  bool utf8ReportFile = false;  // KINSPAN_CHARSET=UTF-8
  bool hideLiving = false;      // the --private switch (KINSPAN_PRIVATE)
  bool halfBlood = false;       // the --half switch (KINSPAN_HALF)
  bool spouses = false;         // the --spouses switch (KINSPAN_SPOUSES)
  bool codeKey = false;         // the --code-key switch (KINSPAN_CODE_KEY)
};

// The choices for a KINSPAN_CHARSET value (null when unset) and the
// --private switch. UTF-8 or UTF8, CP437 or IBM437, in any case, or empty;
// any other value fails, naming the ones there are, rather than writing
// files in a character set nobody asked for.
Result<ReportChoices> ReportChoicesOf(const char* charset, bool hideLiving);

// The run of the program from start-up to "Return to System", which
// clears the screen; Ctrl+C wherever the program waits for a key ends the
// run the same way. `commandTail` is what followed the program's name on
// the command line. A FatalError passes through to the caller.
void RunDriver(Host& host, std::string_view commandTail, const ReportChoices& choices = {});

// The database directory given on the command line: leading blanks
// dropped, letters a to z made capitals unless it is a host path (see
// IsHostStylePath), trailing blanks kept. Empty when none was given.
std::string DirectoryFromCommandLine(std::string_view commandTail);

// Start-up defaults: the window spec, the printer menu items, the footer,
// the colour pairs and the output settings.
void SetSessionDefaults(Session& session);

// The footer of every menu: " <Character> ", up and down arrows, "or "
// and the Enter key's arrow, 23 characters of code page 437.
std::string MenuFooter();

}  // namespace kinspan

#endif  // KINSPAN_SHELL_DRIVER_H_
