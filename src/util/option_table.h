#ifndef KINSPAN_UTIL_OPTION_TABLE_H_
#define KINSPAN_UTIL_OPTION_TABLE_H_

// A program's command-line options as one table. Each row holds all there
// is to know about one option, so the parser, the option list of --help
// and the check of which options go together read the same row.
//
// The words of a command line, in any order:
//   --name, --name VALUE, --name=VALUE, and a row's one-letter form (-h);
//   "--" ends the options: every word after it is a value or an operand;
//   "-" and a negative number ("-5") are never options.
// An option that takes a value takes the next word that is not an option
// ("--find --soundex TEXT" reads TEXT), or the text after "=" as it
// stands. Another option that takes a value may not come in between.
//
// Modes: a program numbers its modes (bit i of a mask is mode i) and names
// them. A row that selects a mode (--list) makes it the run's mode; with
// none given the run has the default mode, unless an option is given that
// the default mode does not take: then it has the implied mode. Every
// option given must take the run's mode.
//
// Switches: a row that names an environment variable is an on/off switch.
// The variable (any value but empty or "0") turns it on for every run,
// interactive or not; "--x" turns it on and "--no-x" off for one run, the
// last of them winning.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/result.h"

namespace kinspan {

// getenv, or a test's stand-in; null answers "unset".
using EnvironmentLookup = std::function<const char*(const char*)>;

struct OptionRow {
  std::string_view name = "";  // "--rin"
  std::string_view argument = "";  // its value's name in --help ("N"); empty: it takes none
  std::uint32_t modes = 0;    // the modes that take it
  // Its text in --help; each '\n' starts a line under the first.
  std::string_view help = "";
  std::string_view environment = "";  // a switch's variable ("KINSPAN_PRIVATE")
  char letter = 0;               // a one-letter form ('h' for -h); 0 for none
  std::uint32_t selects = 0;     // the mode it selects; 0 for none
};

struct ModeRules {
  std::span<const std::string_view> names;  // names[i]: mode i as messages name it
  std::uint32_t defaultMode = 0;
  std::uint32_t impliedMode = 0;
};

struct GivenOption {
  std::size_t row = 0;  // its row in the table
  std::string value;    // for a row that takes a value
  bool on = true;       // a switch's state
};

struct CommandWords {
  std::uint32_t mode = 0;
  // The options given, in order, then every switch of the table once with
  // its state for the run (given or not).
  std::vector<GivenOption> options;
  std::vector<std::string> operands;
};

// The rows of a program's table whose entries hold their OptionRow as
// `row` beside what the program does with the option.
template <typename Option>
std::vector<OptionRow> RowsOf(std::span<const Option> options) {
  std::vector<OptionRow> rows;
  rows.reserve(options.size());
  for (const Option& option : options) rows.push_back(option.row);
  return rows;
}

// Reads `args` (the words after the program's name). Fails with a
// one-line reason: an unknown option, a value missing or not wanted, two
// modes selected, an option that does not take the run's mode.
Result<CommandWords> ReadCommandWords(std::span<const OptionRow> table, const ModeRules& modes,
                                      const std::vector<std::string>& args,
                                      const EnvironmentLookup& environment);

// True when the variable's value turns a switch on: set, not empty, not "0".
bool SwitchValueIsOn(const char* value);

// The option list of --help: one entry per row, its names and value at
// the margin and its help text from column 19.
std::string OptionHelp(std::span<const OptionRow> table);

// Every spelling of the row's option that --help and the manual page must
// show: "--x", and "--no-x" for a switch.
std::vector<std::string> OptionSpellings(const OptionRow& row);

}  // namespace kinspan

#endif  // KINSPAN_UTIL_OPTION_TABLE_H_
