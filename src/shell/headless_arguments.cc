/*
 * Turns the words of a kinspan command line, and the environment's switches, into HeadlessOptions
 * or a one-line refusal. The table kOptions drives it: ReadCommandWords sorts the words into
 * options and operands by the table's rows and settles the mode of the run, then ParseWithModes
 * calls the function of each option found. Those functions check one value each. What depends on
 * several options, or on the operands, waits for FinishReportArguments or FinishPeopleArguments,
 * since the words may come in any order. The help text is built from the same rows.
 */
#include "shell/headless_arguments.h"

#include <limits>
#include <optional>
#include <string_view>

#include "output/pedigree_chart.h"
#include "text/ascii.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

// The modes of a kinspan run, one bit each, and their names in messages.
enum Mode : std::uint32_t {
  // One bit each lets the `.modes` of a row hold several modes at once: --rin has kReports |
  // kRelate, 2 | 16 = 18.
  kInteractive = 1u << 0,
  kReports = 1u << 1,
  kList = 1u << 2,
  kFind = 1u << 3,
  kRelate = 1u << 4,
};
// The modes that run without the screen, 2 | 4 | 8 | 16 = 30. The rows of --output and --utf8 use
// this set, so a mode left out of it would not have them.
constexpr std::uint32_t kHeadless = kReports | kList | kFind | kRelate;
constexpr std::uint32_t kEveryMode = kInteractive | kHeadless;
// In the order of the bits: the name of 1u << 3 stands at index 3. A new mode needs its name at
// the place of its bit.
constexpr std::string_view kModeNames[] = {"the interactive program", "the reports", "--list",
                                           "--find", "--relate"};

// Strict, signed, saturating: a minus sign or none, then digits, nothing
// else, not even blanks. A magnitude beyond INT32_MAX is held there, with
// *fits clear.
std::optional<std::int32_t> ParseRinStrictSaturating(std::string_view text, bool* fits) {
  constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  // A plus sign is turned away before the scan, which is told to allow a sign: "+5" is no RIN,
  // while "-5" goes on.
  if (text.starts_with('+')) return std::nullopt;
  const NumberScan scan = ScanWholeNumber(text, NumberSign::Allowed, kHighest);
  // The scan must cover the text to its end. For "12x" the digits are only two of three
  // characters, so the whole is refused rather than read as 12.
  if (!scan.found() || scan.length != text.size()) return std::nullopt;
  *fits = !scan.overCeiling;
  // Holding the magnitude at the ceiling keeps the cast in range: "2147483648" gives 2147483647
  // with *fits false. A refused text returns earlier and leaves *fits alone, so callers set it
  // first.
  return static_cast<std::int32_t>(scan.value());
}

// A RIN given as a --rin value or a B operand of --relate.
Status AddRin(std::string_view typed, const std::string& refusal, HeadlessOptions* options) {
  bool fits = true;
  std::optional<std::int32_t> rin = ParseRinStrictSaturating(typed, &fits);
  // `refusal` is the start of the message and the typed text its end: --rin 12x is told as --rin
  // needs a whole number, not "12x".
  if (!rin) return Status::Failure(refusal + ", not \"" + std::string(typed) + "\"");
  RinSource source;
  source.rin = *rin;
  // Once a number has been held at the limit, rin no longer tells what was asked, so the digits
  // typed are kept beside it: 3000000000 gives rin 2147483647 and shown "3000000000". For a number
  // that fits, shown is not set here.
  if (!fits) source.shown = typed;
  // Added at the end, because the reports come out in the order of the sources.
  options->sources.push_back(source);
  return Status::Ok();
}

// Takes a count from 1 to kMostJobs. Zero is refused because JobsFor reads a 0 in options->jobs as
// no --jobs given and goes by the number of processors.
Status SetJobs(const std::string& value, HeadlessOptions* options) {
  const NumberScan scan = ScanWholeNumber(value, NumberSign::None, kMostJobs);
  if (!scan.found() || scan.length != value.size() || scan.value() == 0) {
    return Status::Failure("--jobs needs a number of threads from 1 to " +
                           std::to_string(kMostJobs) + ", not \"" + value + "\"");
  }
  // Tested after the form of the value, so a proper number that is merely too large gets a message
  // of its own.
  if (scan.overCeiling) {
    return Status::Failure("--jobs takes at most " + std::to_string(kMostJobs) + " threads");
  }
  options->jobs = static_cast<int>(scan.value());
  return Status::Ok();
}

// Takes a count from 1 to kMostPedigreeGenerations, with one message for every refusal. Zero must
// stay refused: FinishReportArguments reads a 0 in options->generations as the option not given.
Status SetGenerations(const std::string& value, HeadlessOptions* options) {
  constexpr auto kMost = static_cast<std::uint64_t>(kMostPedigreeGenerations);
  const NumberScan scan = ScanWholeNumber(value, NumberSign::None, kMost);
  if (!scan.found() || scan.length != value.size() || scan.value() == 0 || scan.overCeiling) {
    return Status::Failure("--generations needs a number from 1 to " + std::to_string(kMost) +
                           ", not \"" + value + "\"");
  }
  options->generations = static_cast<int>(scan.value());
  return Status::Ok();
}

// Reads A, the person the others are related to, under the same strict rules as a --rin value. The
// query and its operand are set together, after the number is accepted, so a refused A leaves the
// options as they were.
Status SetRelateFrom(const std::string& value, HeadlessOptions* options) {
  bool fits = true;
  std::optional<std::int32_t> rin = ParseRinStrictSaturating(value, &fits);
  if (!rin) return Status::Failure("--relate needs a whole number, not \"" + value + "\"");
  options->people.query = PeopleQuery::Relate;
  options->people.relateFrom = *rin;
  // Assigned in both cases, so that relateShown always belongs to the number just put in
  // relateFrom.
  options->people.relateShown = fits ? "" : value;
  return Status::Ok();
}

// One option: its row, and what it does to the options when given (a
// switch's when given or not: `on` is its state for the run).
struct KinspanOption {
  // What the word reader and the help text need to know of the option; RowsOf gathers these for
  // Rows.
  OptionRow row;
  // A plain function pointer, so the lambdas of the table can capture nothing: what they need
  // comes in `given`, and what they find goes to `options`. A failure returned here ends the
  // parsing.
  Status (*apply)(const GivenOption& given, HeadlessOptions* options);
};

// Every option of kinspan. To add one, add its row here; nothing else
// reads option names. An on/off switch such as --half, --spouses or
// --code-key is one row that names its environment variable
// ("KINSPAN_HALF") and sets a field of HeadlessOptions from `given.on`;
// "--no-half" and the variable then work as for --private.
// The help text lines are at most 62 columns, so that --help fits 80.
const KinspanOption kOptions[] = {
    {{.name = "--rin",
      .argument = "N",
      .modes = kReports | kRelate,
      .help = "report on the individual with RIN N (may be repeated); with\n"
      "--relate, a B"},
     [](const GivenOption& given, HeadlessOptions* options) {
       return AddRin(given.value, "--rin needs a whole number", options);
     }},
    {{.name = "--batch",
      .argument = "FILE",
      .modes = kReports | kRelate,
      .help = "report on (or relate A to) every RIN in FILE, one whole number\n"
      "a line; - is standard input (a file named - is ./-)"},
     [](const GivenOption& given, HeadlessOptions* options) {
       if (given.value.empty()) return Status::Failure("--batch needs a file name");
       // Only the dash alone is replaced by the path of standard input; "./-" differs from it and
       // stays a file name.
       const std::string path = given.value == "-" ? "/dev/stdin" : given.value;
       // Nothing is read yet: the entry keeps the file's place among the --rin values, and
       // RunHeadless has CollectSteps read the sources before any report is written.
       options->sources.push_back(RinSource{true, 0, path, ""});
       return Status::Ok();
     }},
    {{.name = "--output",
      .argument = "FILE",
      .modes = kHeadless,
      .help = "write to FILE (replaced) instead of standard output; - is\n"
      "standard output (a file named - is ./-); for the reports, a\n"
      "FILE ending .htm or .html gets an HTML page, .pdf the printed\n"
      "pages"},
     [](const GivenOption& given, HeadlessOptions* options) {
       // An empty name has to be refused, since an empty outputFile is how the rest of the run
       // knows standard output; the dash is stored as just that.
       if (given.value.empty()) return Status::Failure("--output needs a file name");
       options->outputFile = given.value == "-" ? "" : given.value;
       return Status::Ok();
     }},
    {{.name = "--format",
      .argument = "F",
      .modes = kReports | kRelate,
      .help = "the reports as text (code page 437, CR LF), utf8, html or pdf,\n"
      "whatever the name of FILE says; --relate as text, utf8 or\n"
      "html; a chart or a pedigree also as svg"},
     [](const GivenOption& given, HeadlessOptions* options) {
       // SVG has a flag of its own beside the optional report format, and either is enough for the
       // value to be accepted. Both are assigned on each call, so a second --format leaves nothing
       // of the first.
       options->svg = UpperCase(given.value) == "SVG";
       options->format = ReportFormatNamed(given.value);
       if (options->format || options->svg) return Status::Ok();
       return Status::Failure("--format needs text, utf8, html, pdf or svg, not \"" +
                              given.value + "\"");
     }},
    {{.name = "--utf8",
      .modes = kHeadless,
      .help = "UTF-8 text with LF line ends instead of code page 437 with\n"
              "CR LF"},
     [](const GivenOption&, HeadlessOptions* options) {
       options->utf8 = true;
       return Status::Ok();
     }},
    {{.name = "--jobs",
      .argument = "N",
      .modes = kReports,
      .help = "compute N reports at once (default: one per processor); the\n"
      "output is the same, in the same order, whatever N is"},
     [](const GivenOption& given, HeadlessOptions* options) { return SetJobs(given.value, options); }},
    {{.name = "--list",
      .modes = kList,
      .help = "every individual: RIN, name and years of life, in RIN order",
      .selects = kList},
     [](const GivenOption&, HeadlessOptions* options) {
       options->people.query = PeopleQuery::List;
       return Status::Ok();
     }},
    {{.name = "--find",
      .argument = "TEXT",
      .modes = kFind,
      .help = "the individuals each word of TEXT names: the start of a given\n"
      "name, the surname or the title, letter case and accents aside;\n"
      "whole names first",
      .selects = kFind},
     [](const GivenOption& given, HeadlessOptions* options) {
       // An empty text and one of blanks alone both give npos here, so neither becomes a search.
       // An accepted text is stored as typed, its blanks included.
       if (given.value.find_first_not_of(' ') == std::string::npos) {
         return Status::Failure("--find needs a name");
       }
       options->people.query = PeopleQuery::Find;
       options->people.findText = given.value;
       return Status::Ok();
     }},
    {{.name = "--soundex",
      .modes = kFind,
      .help = "with --find, a word also matches a surname of the same Soundex"},
     [](const GivenOption&, HeadlessOptions* options) {
       options->people.soundex = true;
       return Status::Ok();
     }},
    {{.name = "--relate",
      .argument = "A",
      .modes = kRelate,
      .help = "how each B is related to A: the section, code and words of\n"
      "A's complete report (half-blood relatives too) that list B,\n"
      "the common ancestor and the path from A to B, every further\n"
      "way they are related and their relatedness; or how they are\n"
      "related by one marriage; the Bs stand before DIRECTORY or come\n"
      "from --rin and --batch",
      .selects = kRelate},
     [](const GivenOption& given, HeadlessOptions* options) {
       return SetRelateFrom(given.value, options);
     }},
    {{.name = "--chart",
      .modes = kRelate,
      .help = "with --relate, each relationship drawn: the common ancestor at\n"
      "the top, the lines of descent to A and B below it; as text, or\n"
      "with --format svg, pdf or html"},
     [](const GivenOption&, HeadlessOptions* options) {
       // Only the flag is set. Whether the format suits a chart is judged in
       // FinishPeopleArguments, because --format may still follow.
       options->chart = true;
       return Status::Ok();
     }},
    {{.name = "--pedigree",
      .modes = kReports,
      .help = "an ancestor chart of each RIN instead of its report: the\n"
      "person at the left, each parent pair to the right; as text, or\n"
      "with --format svg, pdf or html"},
     [](const GivenOption&, HeadlessOptions* options) {
       options->pedigree = true;
       return Status::Ok();
     }},
    {{.name = "--generations",
      .argument = "G",
      .modes = kReports,
      .help = "with --pedigree, G generations, the person's own the first\n"
      "(default 4, at most 16)"},
     [](const GivenOption& given, HeadlessOptions* options) {
       return SetGenerations(given.value, options);
     }},
    {{.name = "--private",
      .modes = kEveryMode,
      .help = "anyone who may be living is shown as \"Living SURNAME\" without\n"
      "years, in the reports and the people queries; set\n"
      "KINSPAN_PRIVATE=1 for every run, --no-private turns it off",
      .environment = "KINSPAN_PRIVATE"},
     [](const GivenOption& given, HeadlessOptions* options) {
       options->people.hideLiving = given.on;
       return Status::Ok();
     }},
    {{.name = "--half",
      .modes = kInteractive | kReports | kRelate,
      .help = "the reports also list the half-blood relatives: the children\n"
      "of the ancestors' other marriages and their descendants, and\n"
      "each relative's other relationships in the index; set\n"
      "KINSPAN_HALF=1 for every run, --no-half turns it off",
      .environment = "KINSPAN_HALF"},
     [](const GivenOption& given, HeadlessOptions* options) {
       options->halfBlood = given.on;
       return Status::Ok();
     }},
    {{.name = "--spouses",
      .modes = kInteractive | kReports | kRelate,
      .help = "the reports give a line for each spouse under each relative's\n"
      "line, and index the spouses who are no relatives; set\n"
      "KINSPAN_SPOUSES=1 for every run, --no-spouses turns it off",
      .environment = "KINSPAN_SPOUSES"},
     [](const GivenOption& given, HeadlessOptions* options) {
       options->spouses = given.on;
       return Status::Ok();
     }},
    {{.name = "--code-key",
      .modes = kInteractive | kReports,
      .help = "UTF-8 text reports end with the key to the codes they use,\n"
      "as HTML and PDF always do; set KINSPAN_CODE_KEY=1 for every\n"
      "run, --no-code-key turns it off",
      .environment = "KINSPAN_CODE_KEY"},
     [](const GivenOption& given, HeadlessOptions* options) {
       // Matters for UTF-8 text alone: TextFormOf passes the flag on for that format and drops it
       // for code page 437.
       options->codeKey = given.on;
       return Status::Ok();
     }},
    {{.name = "--verbose",
      .modes = kHeadless,
      .help = "list each warning of reading a GEDCOM file, with its line\n"
      "number, instead of their count"},
     [](const GivenOption&, HeadlessOptions* options) {
       options->verbose = true;
       return Status::Ok();
     }},
    {{.name = "--help", .modes = kEveryMode, .help = "show this text", .letter = 'h'},
     [](const GivenOption&, HeadlessOptions* options) {
       options->help = true;
       return Status::Ok();
     }},
    {{.name = "--version", .modes = kHeadless, .help = "show the version"},
     [](const GivenOption&, HeadlessOptions* options) {
       options->version = true;
       return Status::Ok();
     }},
};

// Built at the first call and kept for the life of the program, so references and spans to it stay
// good. ParseWithModes uses a row's number here as an index into kOptions, so the two must have
// the same order.
const std::vector<OptionRow>& Rows() {
  static const std::vector<OptionRow> rows = RowsOf(std::span<const KinspanOption>(kOptions));
  return rows;
}

// The refusal shared by both Finish functions. It names the first two operands, even when there
// are more.
std::string TwoDirectories(const std::string& first, const std::string& second) {
  return "one database directory only, not \"" + first + "\" and \"" + second + "\"";
}

// SVG is for a chart alone.
Status CheckChartFormat(const HeadlessOptions& options, bool drawn) {
  // `drawn` is options.chart for --relate and options.pedigree for the reports: each caller passes
  // the flag that makes its own run draw something.
  if (options.svg && !drawn) return Status::Failure("--format svg goes with --chart or --pedigree");
  if (options.svg && options.utf8) return Status::Failure("--utf8 and --format say different formats");
  return Status::Ok();
}

// The operands of a people query: the directory last and, for --relate,
// the RINs to relate to before it.
Status FinishPeopleArguments(const std::vector<std::string>& operands, HeadlessOptions* options) {
  // Must come before back(), which is undefined on an empty vector.
  if (operands.empty()) return Status::Failure("no database directory given");
  // The last operand is the directory whatever it looks like. In "--relate 5 7" the 7 is the
  // directory, and without --rin or --batch the line is then refused for want of a B.
  options->directory = operands.back();
  if (options->people.query != PeopleQuery::Relate) {
    if (operands.size() > 1) return Status::Failure(TwoDirectories(operands[0], operands[1]));
    return Status::Ok();
  }
  // The sources of --rin and --batch are set aside so that the operands can go in first. A vector
  // moved from has no promised content, hence the clear().
  const std::vector<RinSource> given = std::move(options->sources);
  options->sources.clear();
  // Stops one short of the end, where the directory stands. Written as i + 1 < size() so that
  // nothing is subtracted from an unsigned size.
  for (std::size_t i = 0; i + 1 < operands.size(); ++i) {
    Status added =
        AddRin(operands[i], "--relate A B DIRECTORY needs a whole number for B", options);
    if (!added.ok()) return added;
  }
  // The Bs among the operands come first, then the others in the order given: "--rin 9 --relate 5
  // 7 8 DATA" relates 5 to 7, 8 and 9.
  options->sources.insert(options->sources.end(), given.begin(), given.end());
  if (options->sources.empty()) {
    return Status::Failure("--relate A needs a RIN to relate A to: B, --rin B or --batch FILE");
  }
  if (Status chart = CheckChartFormat(*options, options->chart); !chart.ok()) return chart;
  // The answers can be text or a page, but only a drawn chart can be a PDF.
  if (options->format == ReportFormat::Pdf && !options->chart) {
    return Status::Failure("--relate writes no pdf");
  }
  // For --relate, OutputFormat looks at the utf8 flag and otherwise chooses between HTML and code
  // page 437, so without this --format utf8 would give code page 437.
  if (options->format == ReportFormat::Utf8Text) options->utf8 = true;
  return Status::Ok();
}

// Checks the reports and pedigrees: exactly one operand, the directory, and at least one source of
// RINs. The mode can be the reports by default, so the sources may well be empty here.
Status FinishReportArguments(const std::vector<std::string>& operands, HeadlessOptions* options) {
  if (operands.empty()) return Status::Failure("no database directory given");
  if (operands.size() > 1) return Status::Failure(TwoDirectories(operands[0], operands[1]));
  options->directory = operands[0];
  if (options->sources.empty()) {
    return Status::Failure("nothing to report: give --rin N or --batch FILE");
  }
  // --utf8 and --format utf8 may be given together, as they agree; beside another report format
  // --utf8 is refused. Afterwards both fields say UTF-8.
  if (options->utf8) {
    if (options->format && *options->format != ReportFormat::Utf8Text) {
      return Status::Failure("--utf8 and --format say different formats");
    }
    options->format = ReportFormat::Utf8Text;
  }
  // Checked here and not in SetGenerations, since --pedigree may come after --generations.
  if (options->generations != 0 && !options->pedigree) {
    return Status::Failure("--generations goes with --pedigree");
  }
  return CheckChartFormat(*options, options->pedigree);
}

// The way shared by ParseCommandLine and ParseHeadlessArguments, which differ in the mode taken
// when no option selects one and in whether the environment is asked.
Result<CommandLine> ParseWithModes(const std::vector<std::string>& args, std::uint32_t defaultMode,
                                   const EnvironmentLookup& environment) {
  const ModeRules modes{kModeNames, defaultMode, kReports};
  Result<CommandWords> read = ReadCommandWords(Rows(), modes, args, environment);
  if (!read.ok()) return read.status();
  const CommandWords& words = read.value();
  CommandLine line;
  for (const GivenOption& given : words.options) {
    // The options are applied in the order of words.options, and the first one refused ends the
    // parsing with its message.
    if (Status applied = kOptions[given.row].apply(given, &line.options); !applied.ok()) {
      return applied;
    }
  }
  // Comes before the operands are looked at, so that --help and --version need no directory and no
  // RIN.
  if (line.options.help || line.options.version) return line;
  if (words.mode == kInteractive) {
    line.interactive = true;
    for (const std::string& operand : words.operands) {
      // One blank goes between operands, whatever stood there: the words MY and DATA give the tail
      // "MY DATA".
      if (!line.commandTail.empty()) line.commandTail += ' ';
      line.commandTail += operand;
    }
    return line;
  }
  // The interactive mode has returned above, so what is not the reports is --list, --find or
  // --relate.
  Status finished = words.mode == kReports ? FinishReportArguments(words.operands, &line.options)
                                           : FinishPeopleArguments(words.operands, &line.options);
  if (!finished.ok()) return finished;
  return line;
}

}  // namespace

// Without an option that selects another mode the line means the interactive program, and
// `environment` supplies the switches that have a variable.
Result<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                     const EnvironmentLookup& environment) {
  return ParseWithModes(args, kInteractive, environment);
}

// For callers that want a headless run in any case: the default mode is the reports, and no
// environment is consulted. *options is replaced whole on success and left untouched on failure.
Status ParseHeadlessArguments(const std::vector<std::string>& args, HeadlessOptions* options) {
  Result<CommandLine> line = ParseWithModes(args, kReports, nullptr);
  if (!line.ok()) return line.status();
  *options = line.value().options;
  return Status::Ok();
}

// Settles the mode only, without calling the functions of the options, so the value of --rin is
// not checked as a number here. A line that cannot be read counts as not headless. argc must be at
// least 1, as argv + 1 is where the words begin.
bool IsHeadlessCommand(int argc, char** argv) {
  const ModeRules modes{kModeNames, kInteractive, kReports};
  Result<CommandWords> read =
      ReadCommandWords(Rows(), modes, std::vector<std::string>(argv + 1, argv + argc), nullptr);
  return read.ok() && read.value().mode != kInteractive;
}

// A view of the vector kept in Rows, not a copy, so it costs nothing to ask for again.
std::span<const OptionRow> KinspanOptionRows() { return Rows(); }

// The option lines come from the table, so a new row shows up by itself. The usage lines, the
// environment variables and the exit codes are written out by hand and have to be kept in step
// with the code.
std::string KinspanHelp() {
  return "Usage: kinspan [OPTION...] [DIRECTORY]\n"
         "       kinspan --rin N | --batch FILE [OPTION...] DIRECTORY\n"
         "       kinspan --list | --find TEXT | --relate A [B ...] [OPTION...] DIRECTORY\n"
         "       kinspan --rin N --pedigree [--generations G] [OPTION...] DIRECTORY\n"
         "       kinspan --relate A B --chart [OPTION...] DIRECTORY\n"
         "\n"
         "Without --rin, --batch or a question, the interactive program on the PAF\n"
         "database in DIRECTORY. With --rin or --batch, writes the relatives report of\n"
         "each RIN, in order, as the report file would receive it, and exits. --list,\n"
         "--find and --relate answer questions about the people of the database instead.\n"
         "Options and operands come in any order; -- ends the options.\n"
         "\n" +
         OptionHelp(Rows()) +
         "\n"
         "Shows the relatives of a person in a PAF 2.x database (NAME2.DAT, INDIV2.DAT,\n"
         "MARR2.DAT) and writes a report of them with an index of names.\n"
         "DIRECTORY is where the database is, as a host path or a DOS path (C:\\PAF\\DATA);\n"
         "without it, or when it holds no database, a menu asks. A GEDCOM file named in\n"
         "its place is read into memory instead, at any size, and nothing is written\n"
         "beside it.\n"
         "\n"
         "Drive letters: KINSPAN_DRIVE_<LETTER> names the directory behind a drive\n"
         "(C: is / when unset). KINSPAN_PRINTER names the printer: a device or file that\n"
         "gets the raw bytes, |command to pipe them into, a file NAME.pdf for each report\n"
         "as a PDF, or pdf|command to pipe the PDF into (\"pdf|lp\" when unset). The\n"
         "terminal must be at least 80 columns by 24 rows.\n"
         "\n"
         "Report files: a name ending .HTM or .HTML gets an HTML page, .PDF the printed\n"
         "pages, any other code page 437 text, or UTF-8 text with KINSPAN_CHARSET=UTF-8.\n"
         "\n"
         "Exit status: 0 done; 1 a failure: a RIN out of range or deleted, a report that\n"
         "could not be written, nobody found, or B not related to A; 2 bad\n"
         "arguments or no readable database; 3 --list, --find or --relate could not\n"
         "read the database whole (what they found is written all the same).\n";
}

}  // namespace kinspan
