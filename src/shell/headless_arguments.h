#ifndef KINSPAN_SHELL_HEADLESS_ARGUMENTS_H_
#define KINSPAN_SHELL_HEADLESS_ARGUMENTS_H_

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "util/option_table.h"
#include "host/result.h"
#include "host/status.h"
#include "output/report_format.h"

namespace kinspan {

// Where the RINs come from, in command-line order.
struct RinSource {
  bool fromBatch = false;
  std::int32_t rin = 0;   // --rin N, held at the ends of the int32 range
  std::string batchFile;  // --batch FILE; "-" is standard input, read as /dev/stdin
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
  bool hideLiving = false;      // the --private switch, for the reports as well
};

struct HeadlessOptions {
  std::vector<RinSource> sources;
  std::string outputFile;  // empty: standard output (--output -)
  bool utf8 = false;       // --utf8, the same as --format utf8
  // --format, or none: the output file's name says (see ReportFormatOfName).
  std::optional<ReportFormat> format;
  int jobs = 0;  // --jobs N: reports computed at once; 0 when not given
  // --format svg, which only a chart takes; `format` is then unset.
  bool svg = false;
  bool chart = false;     // --chart: --relate draws each relationship
  bool pedigree = false;  // --pedigree: an ancestor chart of each RIN, not its report
  int generations = 0;    // --generations G of the pedigree; 0 when not given
  bool halfBlood = false;  // the --half switch (KINSPAN_HALF)
  bool spouses = false;    // the --spouses switch (KINSPAN_SPOUSES)
  bool codeKey = false;    // the --code-key switch (KINSPAN_CODE_KEY)
  std::string directory;
  bool help = false;
  bool version = false;
  bool verbose = false;  // --verbose: each warning of a GEDCOM file listed
  // --list, --find, --relate; with --relate, `sources` are the RINs to
  // relate to A, the operands before the directory first.
  PeopleOptions people;
};

// The most --jobs takes.
inline constexpr int kMostJobs = 1024;

// A kinspan command line: the interactive program, or a headless run.
struct CommandLine {
  bool interactive = false;
  std::string commandTail;  // interactive: the operands, joined as DOS handed them on
  // A headless run's options; for the interactive program, its switches
  // (people.hideLiving) and --help.
  HeadlessOptions options;
};

// Reads the arguments after the program's name against kinspan's table
// of options (see headless_arguments.cc), the switches' environment
// variables through `environment`. Without --rin, --batch, a query or
// another option of the headless runs, it is the interactive program.
// Fails with a one-line reason for arguments that make no sense.
Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                     const EnvironmentLookup& environment);

// A headless run's options alone, read as ParseCommandLine reads them,
// with every switch's variable unset; a command line of the interactive
// program fails for want of a RIN.
Status ParseHeadlessArguments(const std::vector<std::string>& args, HeadlessOptions* options);

// True when the options among the arguments after argv[0] make a headless
// run, whatever else may be wrong with them.
bool IsHeadlessCommand(int argc, char** argv);

// The text of --help: how to call the program, every option of the table,
// the environment and the exit status.
std::string KinspanHelp();

// The table's rows, for the checks of the help text and the manual page.
std::span<const OptionRow> KinspanOptionRows();

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_ARGUMENTS_H_
