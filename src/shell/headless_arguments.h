#ifndef KINSPAN_SHELL_HEADLESS_ARGUMENTS_H_
#define KINSPAN_SHELL_HEADLESS_ARGUMENTS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/status.h"
#include "output/report_format.h"

namespace kinspan {

// Where the RINs come from, in command-line order.
struct RinSource {
  bool fromBatch = false;
  std::int32_t rin = 0;   // --rin N, held at the ends of the int32 range
  std::string batchFile;  // --batch FILE
  std::string shown;      // N as typed, when it did not fit
};

// A question about the people of the database, answered instead of
// writing reports.
enum class PeopleQuery { None, List, Find, Relate };

struct PeopleOptions {
  PeopleQuery query = PeopleQuery::None;
  std::string findText;         // --find TEXT, as typed
  bool soundex = false;         // --soundex: the surname may match by sound
  std::int32_t relateFrom = 0;  // --relate A, held at the ends of the int32 range
  std::string relateShown;      // A as typed, when it did not fit
  bool hideLiving = false;      // --private, for the reports as well
};

struct HeadlessOptions {
  std::vector<RinSource> sources;
  std::string outputFile;  // empty: standard output
  bool utf8 = false;       // --utf8, the same as --format utf8
  // --format, or none: the output file's name says (see ReportFormatOfName).
  std::optional<ReportFormat> format;
  int jobs = 0;  // --jobs N: reports computed at once; 0 when not given
  std::string directory;
  bool help = false;
  bool version = false;
  // --list, --find, --relate; with --relate, `sources` are the RINs to
  // relate to A, the operands before the directory first.
  PeopleOptions people;
};

// The most --jobs takes.
inline constexpr int kMostJobs = 1024;

// True when the command line asks for a headless run: one of --rin,
// --batch, --output, --utf8, --format, --jobs, --version or a people
// option is given. --help alone belongs to the interactive program;
// HeadlessUsage covers both.
bool IsHeadlessCommand(int argc, char** argv);

// Fills *options from the arguments after the program name. Fails with a
// one-line reason for arguments that make no sense.
Status ParseHeadlessArguments(const std::vector<std::string>& args, HeadlessOptions* options);

std::string HeadlessUsage();

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_ARGUMENTS_H_
