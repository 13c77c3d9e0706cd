#ifndef KINSPAN_SHELL_HEADLESS_H_
#define KINSPAN_SHELL_HEADLESS_H_

#include <iosfwd>

#include "host/clock.h"
#include "host/file_system.h"
#include "shell/headless_arguments.h"
#include "shell/headless_exit_codes.h"

namespace kinspan {

// Reports without a terminal:
//
//   kinspan --rin N [--rin N ...] [--batch FILE] [--output FILE] [--utf8]
//           [--jobs N] DIRECTORY
//
// writes, for each RIN in the order given (a batch file's RINs where the
// file is named), exactly the lines the report file would receive, to
// standard output or FILE (replaced). With --jobs N, N reports are made
// at once and written in that order, byte for byte the same. The same report engine as the
// interactive program; only the destination differs.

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
