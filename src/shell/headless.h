#ifndef KINSPAN_SHELL_HEADLESS_H_
#define KINSPAN_SHELL_HEADLESS_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/file_system.h"

namespace kinspan {

// Reports without a terminal:
//
//   kinspan --rin N [--rin N ...] [--batch FILE] [--output FILE] [--utf8] DIRECTORY
//
// writes, for each RIN in the order given (a batch file's RINs where the
// file is named), exactly the lines the report file would receive, to
// standard output or FILE (replaced). The same report engine as the
// interactive program; only the destination differs.

// The version is the project's, set by the build.
inline constexpr char kKinspanVersion[] = KINSPAN_VERSION;

inline constexpr int kHeadlessAllWritten = 0;
// a RIN out of range or deleted, a batch line skipped, a failure
inline constexpr int kHeadlessSomeNotWritten = 1;
inline constexpr int kHeadlessBadUse = 2;          // bad arguments, no readable database

// Where the RINs come from, in command-line order.
struct RinSource {
  bool fromBatch = false;
  std::int32_t rin = 0;   // --rin N, held at the ends of the int32 range
  std::string batchFile;  // --batch FILE
  std::string shown;      // N as typed, when it did not fit
};

struct HeadlessOptions {
  std::vector<RinSource> sources;
  std::string outputFile;  // empty: standard output
  bool utf8 = false;
  std::string directory;
  bool help = false;
  bool version = false;
};

// True when the command line asks for a headless run: one of --rin,
// --batch, --output, --utf8 or --version is given (--help alone is the
// interactive program's; HeadlessUsage covers both).
bool IsHeadlessCommand(int argc, char** argv);

// Fills *options from the arguments after the program name; false with a
// one-line *error for arguments that make no sense.
bool ParseHeadlessArguments(const std::vector<std::string>& args, HeadlessOptions* options,
                            std::string* error);

std::string HeadlessUsage();

// Parses and runs; the process exit code. `out` receives the reports when
// no --output is given, and the --help and --version texts; `err` the
// one-line messages.
int RunHeadless(int argc, char** argv, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err);
int RunHeadless(const HeadlessOptions& options, FileSystem& files, Clock& clock, std::ostream& out,
                std::ostream& err);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_H_
