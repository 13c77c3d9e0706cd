#include "shell/headless_arguments.h"

#include <limits>
#include <optional>
#include <string_view>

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

Status TakeOptionValue(const std::vector<std::string>& args, std::size_t* i, OptionValue* option) {
  option->name = args[*i];
  if (std::size_t equals = option->name.find('='); equals != std::string::npos) {
    option->value = option->name.substr(equals + 1);
    option->name.resize(equals);
    option->hasValue = true;
  }
  const bool needsValue = option->name == "--rin" || option->name == "--batch" ||
                          option->name == "--output" || option->name == "--jobs";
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
         {"--rin", "--batch", "--output", "--utf8", "--jobs", "--version"}) {
      if (arg == option) return true;
    }
  }
  return false;
}

std::string HeadlessUsage() {
  return "Usage: kinspan [DIRECTORY]\n"
         "       kinspan --rin N [--rin N ...] [--batch FILE] [--output FILE] [--utf8]\n"
         "               [--jobs N] DIRECTORY\n"
         "\n"
         "Without options, the interactive program on the PAF database in DIRECTORY.\n"
         "With --rin or --batch, writes the relatives report of each RIN, in order, as the\n"
         "report file would receive it, and exits.\n"
         "\n"
         "  --rin N         report on the individual with RIN N (may be repeated)\n"
         "  --batch FILE    report on every RIN in FILE, one whole number a line\n"
         "  --output FILE   write to FILE (replaced) instead of standard output\n"
         "  --utf8          UTF-8 text with LF line ends instead of code page 437 with CR LF\n"
         "  --jobs N        compute N reports at once (default: one per processor); the\n"
         "                  output is the same, in the same order, whatever N is\n"
         "  --help          show this text\n"
         "  --version       show the version\n"
         "\n"
         "Exit status: 0 every report written; 1 a RIN out of range or deleted, or a report\n"
         "that could not be written; 2 bad arguments or no readable database.\n";
}

Status ParseHeadlessArguments(const std::vector<std::string>& args, HeadlessOptions* options) {
  *options = HeadlessOptions{};
  bool onlyOperands = false;
  std::vector<std::string> operands;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (onlyOperands || arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      onlyOperands = true;
      continue;
    }
    OptionValue option;
    if (Status status = TakeOptionValue(args, &i, &option); !status.ok()) return status;
    if (Status status = ApplyOption(option, options); !status.ok()) return status;
  }
  if (options->help || options->version) return Status::Ok();
  if (operands.empty()) return Status::Failure("no database directory given");
  if (operands.size() > 1) {
    return Status::Failure("one database directory only, not \"" + operands[0] + "\" and \"" +
                           operands[1] + "\"");
  }
  options->directory = operands[0];
  if (options->sources.empty()) {
    return Status::Failure("nothing to report: give --rin N or --batch FILE");
  }
  return Status::Ok();
}

}  // namespace kinspan
