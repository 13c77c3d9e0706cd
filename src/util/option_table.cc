/*
 * Turns a command line into options, operands and a run mode by looking words up in a table of
 * option rows, and writes the help text from the same rows. ReadCommandWords walks the words once,
 * splits each option word, finds its row and notes it for RunMode. The mode is settled after that
 * walk, because an option late in the line can still change it. Switch states come last and merge
 * what was typed with the environment, so a variable alone does not influence the mode.
 */
#include "util/option_table.h"

#include <optional>

#include "text/ascii.h"

namespace kinspan {

namespace {

constexpr std::size_t kHelpColumn = 18;
constexpr std::string_view kNoPrefix = "--no-";

bool IsSwitch(const OptionRow& row) { return !row.environment.empty(); }
bool TakesValue(const OptionRow& row) { return !row.argument.empty(); }

// "-" alone, an empty word and a negative number are values or operands.
bool IsOptionWord(std::string_view word) {
  // The size test comes first so that word[1] exists. "-5" fails the digit test and stays a value.
  return word.size() >= 2 && word[0] == '-' && !IsAsciiDigit(word[1]);
}

// An option word as typed, split at its '='.
struct OptionWord {
  std::string name;
  std::string value;
  bool hasValue = false;
};

OptionWord SplitOptionWord(const std::string& word) {
  OptionWord split{word, "", false};
  if (word.starts_with("--")) {
    // Only the first '=' splits, so "--name=a=b" has the value "a=b". A single-dash word is left
    // whole, and "-h=1" then matches no one-letter form.
    if (std::size_t equals = word.find('='); equals != std::string::npos) {
      split.name = word.substr(0, equals);
      split.value = word.substr(equals + 1);
      split.hasValue = true;
    }
  }
  return split;
}

// The row an option word names, and whether it is a switch's "--no-" form.
struct FoundRow {
  std::size_t row = 0;
  bool negated = false;
};

std::optional<FoundRow> FindRow(std::span<const OptionRow> table, std::string_view name) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    const OptionRow& row = table[i];
    if (name == row.name) return FoundRow{i, false};
    if (row.letter != 0 && name.size() == 2 && name[0] == '-' && name[1] == row.letter) {
      return FoundRow{i, false};
    }
    // For "--no-loud" the text after "--no-" is "loud", which equals "--loud" without its two
    // dashes. Rows that are not switches never match this way.
    if (IsSwitch(row) && name.starts_with(kNoPrefix) && row.name.starts_with("--") &&
        name.substr(kNoPrefix.size()) == row.name.substr(2)) {
      return FoundRow{i, true};
    }
  }
  return std::nullopt;
}

// "A", "A and B", "A, B and C".
std::string JoinedList(const std::vector<std::string_view>& items) {
  std::string list;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) list += i + 1 == items.size() ? " and " : ", ";
    list += items[i];
  }
  return list;
}

std::string ModeList(const ModeRules& modes, std::uint32_t mask) {
  std::vector<std::string_view> names;
  for (std::size_t bit = 0; bit < modes.names.size(); ++bit) {
    if ((mask & (1u << bit)) != 0) names.push_back(modes.names[bit]);
  }
  return JoinedList(names);
}

// An option as the command line gave it, for the checks of its mode.
struct Used {
  std::size_t row = 0;
  std::string spelled;
};

// Works in two passes: the first settles the mode from all options given, the second checks each
// of them against it. One pass would not do, since an option may stand before the selector that
// decides its fate.
Result<std::uint32_t> RunMode(std::span<const OptionRow> table, const ModeRules& modes,
                              const std::vector<Used>& used) {
  std::uint32_t selected = 0;
  bool outsideDefault = false;
  for (const Used& use : used) {
    const OptionRow& row = table[use.row];
    // Selecting the same mode twice passes; only a different one conflicts. The message lists
    // every selecting row of the table, not just the two that clashed.
    if (row.selects != 0 && selected != 0 && selected != row.selects) {
      std::vector<std::string_view> selectors;
      for (const OptionRow& other : table) {
        if (other.selects != 0) selectors.push_back(other.name);
      }
      return Status::Failure("one of " + JoinedList(selectors) + " at a time");
    }
    if (row.selects != 0) selected = row.selects;
    if ((row.modes & modes.defaultMode) == 0) outsideDefault = true;
  }
  // A selected mode wins over the implied one, so an option that does not take it fails below
  // instead of changing the mode.
  const std::uint32_t mode =
      selected != 0 ? selected : outsideDefault ? modes.impliedMode : modes.defaultMode;
  for (const Used& use : used) {
    const OptionRow& row = table[use.row];
    if ((row.modes & mode) == 0) {
      return Status::Failure(use.spelled + " goes with " + ModeList(modes, row.modes));
    }
  }
  return mode;
}

}  // namespace

// Among non-empty values only the exact text "0" means off, so "00" or "no" turns the switch on.
bool SwitchValueIsOn(const char* value) {
  return value != nullptr && *value != '\0' && std::string_view(value) != "0";
}

Result<CommandWords> ReadCommandWords(std::span<const OptionRow> table, const ModeRules& modes,
                                      const std::vector<std::string>& args,
                                      const EnvironmentLookup& environment) {
  CommandWords words;
  std::vector<Used> used;
  // An empty entry means the switch was not typed, which differs from typed as off: only the
  // former falls back to the variable.
  std::vector<std::optional<bool>> switches(table.size());
  // The option in words.options that waits for its value; none when past the end.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::size_t awaiting = kNone;
  bool onlyOperands = false;
  for (const std::string& arg : args) {
    // A waiting option takes the word even after "--", so "--name -- --odd" gives --name the value
    // "--odd".
    if (onlyOperands || !IsOptionWord(arg)) {
      if (awaiting != kNone) {
        words.options[awaiting].value = arg;
        awaiting = kNone;
      } else {
        words.operands.push_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      onlyOperands = true;
      continue;
    }
    const OptionWord word = SplitOptionWord(arg);
    const std::optional<FoundRow> found = FindRow(table, word.name);
    if (!found) return Status::Failure("unknown option " + word.name);
    const OptionRow& row = table[found->row];
    used.push_back({found->row, word.name});
    if (!TakesValue(row)) {
      if (word.hasValue) return Status::Failure(word.name + " takes no value");
      if (IsSwitch(row)) {
        switches[found->row] = !found->negated;
      } else {
        words.options.push_back({found->row, "", true});
      }
      continue;
    }
    words.options.push_back({found->row, word.value, true});
    if (word.hasValue) continue;
    // A second option in need of a value cannot start while one waits. Leaving the loop with
    // awaiting set leads to the failure below, which names the first of the two.
    if (awaiting != kNone) break;
    // Kept as an index because a later push_back may move the elements.
    awaiting = words.options.size() - 1;
  }
  if (awaiting != kNone) {
    return Status::Failure(std::string(table[words.options[awaiting].row].name) +
                           " needs a value");
  }
  Result<std::uint32_t> mode = RunMode(table, modes, used);
  if (!mode.ok()) return mode.status();
  words.mode = mode.value();
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (!IsSwitch(table[i])) continue;
    // A string_view need not end in a null character, so the name is copied for a lookup that
    // takes a C string.
    const std::string variable(table[i].environment);
    const bool on = switches[i].has_value()
                        ? *switches[i]
                        : SwitchValueIsOn(environment ? environment(variable.c_str()) : nullptr);
    words.options.push_back({i, "", on});
  }
  return words;
}

std::string OptionHelp(std::span<const OptionRow> table) {
  std::string help;
  for (const OptionRow& row : table) {
    std::string label = "  ";
    if (row.letter != 0) label += std::string("-") + row.letter + ", ";
    label += row.name;
    if (TakesValue(row)) label += " " + std::string(row.argument);
    if (IsSwitch(row)) label += ", " + std::string(kNoPrefix) + std::string(row.name.substr(2));
    help += label;
    // A label that reaches the column puts the text on the next line.
    if (label.size() + 1 > kHelpColumn) {
      help += "\n" + std::string(kHelpColumn, ' ');
    } else {
      // "  --name TEXT" has 13 characters and gets 5 spaces. A label of 17 still gets one, the
      // least that keeps it apart from the text.
      help += std::string(kHelpColumn - label.size(), ' ');
    }
    for (char c : row.help) {
      help += c;
      if (c == '\n') help += std::string(kHelpColumn, ' ');
    }
    help += '\n';
  }
  return help;
}

std::vector<std::string> OptionSpellings(const OptionRow& row) {
  std::vector<std::string> spellings{std::string(row.name)};
  if (row.letter != 0) spellings.push_back(std::string("-") + row.letter);
  if (IsSwitch(row)) spellings.push_back(std::string(kNoPrefix) + std::string(row.name.substr(2)));
  return spellings;
}

}  // namespace kinspan
