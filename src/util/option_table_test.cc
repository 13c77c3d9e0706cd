/*
 * Exercises the option reader and the help text on small tables, with a map standing in for the
 * environment. Read fixes one table and one set of mode rules, so the cases that use it list only
 * words and variables. Those rules have the same default and implied mode; a second table, with
 * rules where the two differ, covers the implied mode and clashing selectors. Failures are
 * compared by their full message text.
 */
#include "util/option_table.h"

#include <gtest/gtest.h>

#include <map>

namespace kinspan {
namespace {

// Each mode is one bit, and kModes lists the names by bit number: bit 0 is "plain runs", bit 1
// "fancy runs".
enum : std::uint32_t { kPlain = 1, kFancy = 2 };
constexpr std::string_view kModes[] = {"plain runs", "fancy runs"};
// Tests refer to rows by position, 0 for --name and 2 for --loud, so inserting a row before these
// breaks them.
const OptionRow kTable[] = {
    {.name = "--name", .argument = "TEXT", .modes = kPlain | kFancy, .help = "a name"},
    {.name = "--fancy", .modes = kFancy, .help = "fancy", .selects = kFancy},
    {.name = "--loud", .modes = kPlain | kFancy, .help = "loud\nand clear",
     .environment = "LOUD"},
    {.name = "--help", .modes = kPlain | kFancy, .help = "help", .letter = 'h'},
};
const ModeRules kRules{kModes, kPlain, kPlain};

Result<CommandWords> Read(const std::vector<std::string>& args,
                          const std::map<std::string, std::string>& environment = {}) {
  // The returned pointer points into the map, which outlives the call. A missing name yields null,
  // while an empty string stays a set variable.
  return ReadCommandWords(kTable, kRules, args, [&environment](const char* name) {
    auto found = environment.find(name);
    return found == environment.end() ? nullptr : found->second.c_str();
  });
}

// The state of --loud, which the reader gives after the options given.
bool Loud(const CommandWords& words) {
  for (const GivenOption& given : words.options) {
    if (given.row == 2) return given.on;
  }
  ADD_FAILURE() << "no state for the switch";
  return false;
}

TEST(OptionTableTest, AValueIsTheNextWordThatIsNoOption) {
  struct Case {
    std::vector<std::string> args;
    std::string value;
    std::vector<std::string> operands;
  } cases[] = {
      {{"--name", "Ann", "dir"}, "Ann", {"dir"}},
      {{"--name", "--loud", "Ann", "dir"}, "Ann", {"dir"}},
      {{"dir", "--name=--loud"}, "--loud", {"dir"}},
      {{"--name", "--", "--odd", "--help"}, "--odd", {"--help"}},
      {{"--name", "-", "-5"}, "-", {"-5"}},
      {{"--name="}, "", {}},
  };
  for (const Case& c : cases) {
    Result<CommandWords> words = Read(c.args);
    ASSERT_TRUE(words.ok()) << c.args[1] << ": " << words.status().message();
    // --name comes first even when --loud was typed too, because switch states are appended after
    // the options given.
    ASSERT_EQ(words.value().options.at(0).row, 0u);
    EXPECT_EQ(words.value().options[0].value, c.value);
    EXPECT_EQ(words.value().operands, c.operands);
  }
  struct Bad {
    std::vector<std::string> args;
    std::string message;
  } bad[] = {
      {{"--name"}, "--name needs a value"},
      {{"--name", "--name", "x"}, "--name needs a value"},
      {{"--loud=1"}, "--loud takes no value"},
      {{"--no-loud=0"}, "--no-loud takes no value"},
      {{"--quiet=1"}, "unknown option --quiet"},
      {{"-x"}, "unknown option -x"},
      {{"-help"}, "unknown option -help"},
      {{"--no-fancy"}, "unknown option --no-fancy"},
  };
  // In "--name --name x" the second --name finds the first still waiting, so the read stops before
  // "x" is looked at.
  for (const Bad& b : bad) EXPECT_EQ(Read(b.args).status().message(), b.message);
}

TEST(OptionTableTest, ASwitchIsItsVariableUnlessTheLastOptionSaysOtherwise) {
  struct Case {
    const char* variable;  // null: unset
    std::vector<std::string> args;
    bool on;
  } cases[] = {
      {nullptr, {}, false},
      {"1", {}, true},
      {"yes", {}, true},
      {"0", {}, false},
      {"", {}, false},
      {nullptr, {"--loud"}, true},
      {"1", {"--no-loud"}, false},
      {"0", {"--loud"}, true},
      {nullptr, {"--loud", "--no-loud"}, false},
      {"1", {"--no-loud", "--loud"}, true},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string> environment;
    // A null variable adds no entry, which keeps "unset" apart from "set but empty".
    if (c.variable != nullptr) environment["LOUD"] = c.variable;
    Result<CommandWords> words = Read(c.args, environment);
    ASSERT_TRUE(words.ok()) << words.status().message();
    EXPECT_EQ(Loud(words.value()), c.on)
        << (c.variable ? c.variable : "unset") << " " << (c.args.empty() ? "" : c.args.back());
  }
  EXPECT_FALSE(SwitchValueIsOn(nullptr));
}

TEST(OptionTableTest, TheModeComesFromTheOptionsGiven) {
  ASSERT_TRUE(Read({"x"}).ok());
  EXPECT_EQ(Read({"x"}).value().mode, kPlain);
  EXPECT_EQ(Read({"--loud", "--fancy"}).value().mode, kFancy);
  EXPECT_EQ(Read({"-h"}).value().mode, kPlain);

  // --a and --b select the same mode, --c another and --d none, so a clash needs --c, and --d
  // alone can bring in the implied mode.
  const OptionRow onlyFancy[] = {
      {.name = "--a", .modes = kFancy, .selects = kFancy},
      {.name = "--b", .modes = kFancy, .selects = kFancy},
      {.name = "--c", .modes = kPlain, .selects = kPlain},
      {.name = "--d", .modes = kFancy},
  };
  const ModeRules rules{kModes, kPlain, kFancy};
  auto message = [&](const std::vector<std::string>& args) {
    // No row here is a switch, so the null lookup is not called.
    return ReadCommandWords(onlyFancy, rules, args, nullptr).status().message();
  };
  EXPECT_EQ(message({"--a", "--c"}), "one of --a, --b and --c at a time");
  // --c selects the plain mode, which beats the implied one, and --d then fails because it takes
  // only fancy runs.
  EXPECT_EQ(message({"--c", "--d"}), "--d goes with fancy runs");
  // An option the default mode does not take makes the implied one.
  ASSERT_TRUE(ReadCommandWords(onlyFancy, rules, {"--d"}, nullptr).ok());
  EXPECT_EQ(ReadCommandWords(onlyFancy, rules, {"--d"}, nullptr).value().mode, kFancy);
}

TEST(OptionTableTest, HelpListsEveryRowWithItsTextInOneColumn) {
  const OptionRow table[] = {
      {.name = "--name", .argument = "TEXT", .help = "a name"},
      {.name = "--loud", .help = "loud\nand clear", .environment = "LOUD"},
      {.name = "--help", .help = "help", .letter = 'h'},
  };
  // The switch's label is 19 characters long, so its text starts on the next line. "  -h, --help"
  // has 12 and is padded with 6 spaces to the column.
  EXPECT_EQ(OptionHelp(table),
            "  --name TEXT     a name\n"
            "  --loud, --no-loud\n"
            "                  loud\n"
            "                  and clear\n"
            "  -h, --help      help\n");
  EXPECT_EQ(OptionSpellings(table[1]), (std::vector<std::string>{"--loud", "--no-loud"}));
  EXPECT_EQ(OptionSpellings(table[2]), (std::vector<std::string>{"--help", "-h"}));
}

}  // namespace
}  // namespace kinspan
