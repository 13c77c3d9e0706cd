#ifndef KINSPAN_SHELL_HEADLESS_H_
#define KINSPAN_SHELL_HEADLESS_H_

#include <iosfwd>

#include "host/clock.h"
#include "host/file_system.h"
#include "shell/headless_arguments.h"
#include "shell/headless_exit_codes.h"

namespace kinspan {

// Headless runs: the reports of the RINs given (--rin, --batch), in the
// order given, written exactly as the report file would receive them, to
// standard output or --output; or the answer of --list, --find or
// --relate. The options are in the table of headless_arguments.cc.

// The project's version, set by the build.
inline constexpr char kKinspanVersion[] = KINSPAN_VERSION;

// Which of the two streams a person watches on a terminal.
struct HeadlessTerminals {
  bool out = false;
  bool err = false;
};

// Returns the process exit code. `out` receives the reports when no
// --output is given, and the --help and --version texts; `err` receives
// the one-line messages, and the progress of many reports when it is a
// terminal and the reports do not go to that terminal too. The first two
// forms parse the arguments first: argv whole, or those after the
// program's name.
// The reports read one snapshot of the database, taken through `files`
// before the first; with more than one job they are made on as many
// threads, which share nothing else. `clock` is read once for the run.
int RunHeadless(int argc, char** argv, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err, HeadlessTerminals terminals = {});
int RunHeadless(const std::vector<std::string>& args, FileSystem& files, Clock& clock,
                std::ostream& out, std::ostream& err, HeadlessTerminals terminals = {});
int RunHeadless(const HeadlessOptions& options, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err, HeadlessTerminals terminals = {});

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_H_
