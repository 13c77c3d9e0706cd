#include "shell/headless_arguments.h"

#include <limits>
#include <optional>
#include <string_view>

#include "text/ascii.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

// Strict, signed, saturating: a sign and digits, nothing else, not even
// blanks. A magnitude beyond INT32_MAX is held there, with *fits clear.
std::optional<std::int32_t> ParseRinStrictSaturating(std::string_view text, bool* fits) {
  constexpr auto kHighest = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
  const NumberScan scan = ScanWholeNumber(text, NumberSign::Allowed, kHighest);
  if (!scan.found() || scan.length != text.size()) return std::nullopt;
  *fits = !scan.overCeiling;
  return static_cast<std::int32_t>(scan.value());
}

// The value of an option, given as "--name=value" or as the next argument.
struct OptionValue {
  std::string name;
  std::string value;
  bool hasValue = false;
};

// ---- The people queries: --list, --find TEXT, --relate A, --soundex, --private.

bool IsPeopleOption(std::string_view name) {
  return name == "--list" || name == "--find" || name == "--relate" || name == "--soundex" ||
         name == "--private";
}

bool PeopleOptionNeedsValue(std::string_view name) {
  return name == "--find" || name == "--relate";
}

Status SetPeopleQuery(PeopleQuery query, PeopleOptions* people) {
  if (people->query != PeopleQuery::None && people->query != query) {
    return Status::Failure("one of --list, --find and --relate at a time");
  }
  people->query = query;
  return Status::Ok();
}

Status ApplyPeopleOption(const OptionValue& option, PeopleOptions* people) {
  if (option.name == "--list") return SetPeopleQuery(PeopleQuery::List, people);
  if (option.name == "--soundex") {
    people->soundex = true;
  } else if (option.name == "--private") {
    people->hideLiving = true;
  } else if (option.name == "--find") {
    if (option.value.find_first_not_of(' ') == std::string::npos) {
      return Status::Failure("--find needs a name");
    }
    people->findText = option.value;
    return SetPeopleQuery(PeopleQuery::Find, people);
  } else if (option.name == "--relate") {
    bool fits = true;
    std::optional<std::int32_t> rin = ParseRinStrictSaturating(option.value, &fits);
    if (!rin) return Status::Failure("--relate needs a whole number, not \"" + option.value + "\"");
    people->relateFrom = *rin;
    people->relateShown = fits ? "" : option.value;
    return SetPeopleQuery(PeopleQuery::Relate, people);
  }
  return Status::Ok();
}

// The operands and sources of a people query: the directory last and,
// for --relate, the RINs to relate to before it.
Status FinishPeopleArguments(const std::vector<std::string>& operands, HeadlessOptions* options) {
  PeopleOptions& people = options->people;
  if (people.soundex && people.query != PeopleQuery::Find) {
    return Status::Failure("--soundex goes with --find");
  }
  if (operands.empty()) return Status::Failure("no database directory given");
  options->directory = operands.back();
  if (people.query != PeopleQuery::Relate) {
    if (operands.size() > 1) {
      return Status::Failure("one database directory only, not \"" + operands[0] + "\" and \"" +
                             operands[1] + "\"");
    }
    if (!options->sources.empty()) {
      return Status::Failure("--rin and --batch go with reports and --relate, not " +
                             std::string(people.query == PeopleQuery::List ? "--list" : "--find"));
    }
    return Status::Ok();
  }
  std::vector<RinSource> related;
  for (std::size_t i = 0; i + 1 < operands.size(); ++i) {
    RinSource source;
    bool fits = true;
    std::optional<std::int32_t> rin = ParseRinStrictSaturating(operands[i], &fits);
    if (!rin) {
      return Status::Failure("--relate A B DIRECTORY needs a whole number for B, not \"" +
                             operands[i] + "\"");
    }
    source.rin = *rin;
    if (!fits) source.shown = operands[i];
    related.push_back(source);
  }
  options->sources.insert(options->sources.begin(), related.begin(), related.end());
  if (options->sources.empty()) {
    return Status::Failure("--relate A needs a RIN to relate A to: B, --rin B or --batch FILE");
  }
  return Status::Ok();
}

Status TakeOptionValue(const std::vector<std::string>& args, std::size_t* i, OptionValue* option) {
  option->name = args[*i];
  if (std::size_t equals = option->name.find('='); equals != std::string::npos) {
    option->value = option->name.substr(equals + 1);
    option->name.resize(equals);
    option->hasValue = true;
  }
  const bool needsValue = option->name == "--rin" || option->name == "--batch" ||
                          option->name == "--output" || option->name == "--format" ||
                          option->name == "--jobs" ||
                          PeopleOptionNeedsValue(option->name);
  if (needsValue && !option->hasValue) {
    if (*i + 1 == args.size()) return Status::Failure(option->name + " needs a value");
    option->value = args[++*i];
    option->hasValue = true;
  } else if (!needsValue && option->hasValue) {
    return Status::Failure(option->name + " takes no value");
  }
  return Status::Ok();
}

Status ApplyOption(const OptionValue& option, HeadlessOptions* options) {
  if (IsPeopleOption(option.name)) return ApplyPeopleOption(option, &options->people);
  const std::string& value = option.value;
  if (option.name == "--rin") {
    RinSource source;
    bool fits = true;
    std::optional<std::int32_t> rin = ParseRinStrictSaturating(value, &fits);
    if (!rin) return Status::Failure("--rin needs a whole number, not \"" + value + "\"");
    source.rin = *rin;
    if (!fits) source.shown = value;
    options->sources.push_back(source);
  } else if (option.name == "--batch") {
    if (value.empty()) return Status::Failure("--batch needs a file name");
    options->sources.push_back(RinSource{true, 0, value, ""});
  } else if (option.name == "--output") {
    if (value.empty()) return Status::Failure("--output needs a file name");
    options->outputFile = value;
  } else if (option.name == "--jobs") {
    const NumberScan scan = ScanWholeNumber(value, NumberSign::None, kMostJobs);
    if (!scan.found() || scan.length != value.size() || scan.value() == 0) {
      return Status::Failure("--jobs needs a number of threads from 1 to " +
                             std::to_string(kMostJobs) + ", not \"" + value + "\"");
    }
    if (scan.overCeiling) {
      return Status::Failure("--jobs takes at most " + std::to_string(kMostJobs) + " threads");
    }
    options->jobs = static_cast<int>(scan.value());
  } else if (option.name == "--utf8") {
    options->utf8 = true;
  } else if (option.name == "--format") {
    options->format = ReportFormatNamed(value);
    if (!options->format) {
      return Status::Failure("--format needs text, utf8, html or pdf, not \"" + value + "\"");
    }
  } else if (option.name == "--help") {
    options->help = true;
  } else if (option.name == "--version") {
    options->version = true;
  } else {
    return Status::Failure("unknown option " + option.name);
  }
  return Status::Ok();
}

}  // namespace

bool IsHeadlessCommand(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--") return false;
    arg = arg.substr(0, arg.find('='));
    for (std::string_view option :
         {"--rin", "--batch", "--output", "--utf8", "--format", "--jobs", "--version"}) {
      if (arg == option) return true;
    }
    if (IsPeopleOption(arg)) return true;
  }
  return false;
}

std::string HeadlessUsage() {
  return "Usage: kinspan [DIRECTORY]\n"
         "       kinspan --rin N [--rin N ...] [--batch FILE] [--output FILE]\n"
         "               [--format text|utf8|html|pdf] [--utf8] [--private] [--jobs N]\n"
         "               DIRECTORY\n"
         "       kinspan --list [--private] [--output FILE] [--utf8] DIRECTORY\n"
         "       kinspan --find TEXT [--soundex] [--private] [--output FILE] [--utf8]\n"
         "               DIRECTORY\n"
         "       kinspan --relate A [B ...] [--batch FILE] [--private] [--output FILE]\n"
         "               [--utf8] DIRECTORY\n"
         "\n"
         "Without options, the interactive program on the PAF database in DIRECTORY.\n"
         "With --rin or --batch, writes the relatives report of each RIN, in order, as the\n"
         "report file would receive it, and exits. --list, --find and --relate answer\n"
         "questions about the people of the database instead.\n"
         "\n"
         "  --list          every individual: RIN, name and years of life, in RIN order\n"
         "  --find TEXT     the individuals each word of TEXT names: the start of a given\n"
         "                  name, the surname or the title, letter case and accents aside;\n"
         "                  whole names first; exit status 1 when nobody matches\n"
         "  --soundex       with --find, a word also matches a surname of the same Soundex\n"
         "  --relate A B    how B is related to A: the section, code and words of A's\n"
         "                  complete report (half-blood relatives too) that list B,\n"
         "                  the common ancestor and the path from A to B, then every\n"
         "                  further way they are related and their relatedness; or how\n"
         "                  they are related by one marriage; B may also come from --rin\n"
         "                  or --batch; exit status 1 when B is not related to A\n"
         "  --private       anyone who may be living is shown as \"Living SURNAME\"\n"
         "                  without years, in the reports and the people queries\n"
         "  --rin N         report on the individual with RIN N (may be repeated)\n"
         "  --batch FILE    report on (or relate A to) every RIN in FILE, one whole number\n"
         "                  a line\n"
         "  --output FILE   write to FILE (replaced) instead of standard output; for the\n"
         "                  reports, a FILE ending .htm or .html gets an HTML page, .pdf\n"
         "                  the printed pages\n"
         "  --format F      the reports as text (code page 437, CR LF), utf8, html or\n"
         "                  pdf, whatever the name of FILE says\n"
         "  --utf8          UTF-8 text with LF line ends instead of code page 437 with CR LF\n"
         "  --jobs N        compute N reports at once (default: one per processor); the\n"
         "                  output is the same, in the same order, whatever N is\n"
         "  --help          show this text\n"
         "  --version       show the version\n"
         "\n"
         "Exit status: 0 every report written; 1 a RIN out of range or deleted, or a report\n"
         "that could not be written, nobody found, or B not related to A; 2 bad\n"
         "arguments or no readable database.\n";
}

Status ParseHeadlessArguments(const std::vector<std::string>& args, HeadlessOptions* options) {
  *options = HeadlessOptions{};
  bool onlyOperands = false;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // "-" alone and a negative number ("--relate 1 -5") are operands.
    const bool operand = arg.size() < 2 || arg[0] != '-' || IsAsciiDigit(arg[1]);
    if (onlyOperands || operand) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyOperands = true;
      continue;
    }
    if (arg[1] != '-') {  // a short option
      if (arg != "-h") return Status::Failure("unknown option " + arg);
      options->help = true;
      continue;
    }
    OptionValue option;
    if (Status status = TakeOptionValue(args, &i, &option); !status.ok()) return status;
    if (Status status = ApplyOption(option, options); !status.ok()) return status;
  }
  if (options->help || options->version) return Status::Ok();
  if (options->people.query != PeopleQuery::None) {
    if (options->format) return Status::Failure("--format goes with the reports");
    return FinishPeopleArguments(operands, options);
  }
  if (options->people.soundex) return Status::Failure("--soundex goes with --find");
  if (operands.empty()) return Status::Failure("no database directory given");
  if (operands.size() > 1) {
    return Status::Failure("one database directory only, not \"" + operands[0] + "\" and \"" +
                           operands[1] + "\"");
  }
  options->directory = operands[0];
  if (options->sources.empty()) {
    return Status::Failure("nothing to report: give --rin N or --batch FILE");
  }
  if (options->utf8) {
    if (options->format && *options->format != ReportFormat::Utf8Text) {
      return Status::Failure("--utf8 and --format say different formats");
    }
    options->format = ReportFormat::Utf8Text;
  }
  return Status::Ok();
}

}  // namespace kinspan
