/*
 * Checks how kinspan's arguments become options, and the wording of the refusals. Most tests hand
 * a list without the program's name to ParseHeadlessArguments, which sees no environment
 * variables; those about switches or the interactive program use ParseCommandLine with a lambda
 * standing in for the environment, so the outcome does not depend on the shell that runs them.
 * Several tests parse repeatedly into one HeadlessOptions and so rely on a new parse replacing
 * what the last one stored.
 */
#include "shell/headless_arguments.h"

#include <gtest/gtest.h>

#include <map>

namespace kinspan {
namespace {

// The range is held symmetrically: a number too low becomes -2147483647, one above the lowest
// int32. 2147483647 itself fits, so its typed text is not kept, while 2147483648 is held one lower
// and keeps its text.
TEST(HeadlessArgumentsTest, RinIsSignAndDigitsHeldAtTheInt32Ends) {
  struct Case {
    const char* typed;
    std::int32_t rin;
    const char* shown;  // kept only when the number did not fit
  } cases[] = {
      {"7", 7, ""},
      {"-7", -7, ""},
      {"007", 7, ""},
      {"2147483647", 2147483647, ""},
      {"2147483648", 2147483647, "2147483648"},
      {"-99999999999999999999999", -2147483647, "-99999999999999999999999"},
  };
  for (const Case& c : cases) {
    HeadlessOptions options;
    ASSERT_TRUE(ParseHeadlessArguments({"--rin", c.typed, "DIR"}, &options).ok()) << c.typed;
    // An ASSERT, because indexing an empty vector below would be undefined.
    ASSERT_EQ(options.sources.size(), 1u);
    EXPECT_FALSE(options.sources[0].fromBatch);
    EXPECT_EQ(options.sources[0].rin, c.rin) << c.typed;
    EXPECT_EQ(options.sources[0].shown, c.shown) << c.typed;
  }
  for (const char* bad : {"", "-", "+7", " 7", "7 ", "7x", "1e3", "--7"}) {
    HeadlessOptions options;
    // The = form ties the text to --rin whatever it begins with, so "--7" and the empty string
    // reach the number check instead of being read as an option or a missing value.
    Status status = ParseHeadlessArguments({"--rin=" + std::string(bad), "DIR"}, &options);
    EXPECT_EQ(status.message(), "--rin needs a whole number, not \"" + std::string(bad) + "\"");
  }
}

TEST(HeadlessArgumentsTest, SourcesInOrderAndOptionsEitherWay) {
  HeadlessOptions options;
  ASSERT_TRUE(ParseHeadlessArguments({"--batch=A.RIN", "--rin", "3", "--output", "OUT", "--utf8",
                                      "--", "--rin"},
                                     &options)
                  .ok());
  ASSERT_EQ(options.sources.size(), 2u);
  EXPECT_TRUE(options.sources[0].fromBatch);
  EXPECT_EQ(options.sources[0].batchFile, "A.RIN");
  EXPECT_EQ(options.sources[1].rin, 3);
  EXPECT_EQ(options.outputFile, "OUT");
  EXPECT_TRUE(options.utf8);
  EXPECT_EQ(options.directory, "--rin");  // after "--", a directory

  // An empty value is told apart from a missing one: it counts as given, whether joined by = or as
  // its own argument, and is then refused as a file name.
  EXPECT_EQ(ParseHeadlessArguments({"--rin", "1", "--batch=", "DIR"}, &options).message(),
            "--batch needs a file name");
  EXPECT_EQ(ParseHeadlessArguments({"--rin", "1", "--output", "", "DIR"}, &options).message(),
            "--output needs a file name");
  // --help and --version need nothing else.
  ASSERT_TRUE(ParseHeadlessArguments({"--version"}, &options).ok());
  EXPECT_TRUE(options.version);
}

TEST(HeadlessArgumentsTest, AnUnknownOptionIsNamedShortOrLong) {
  // "-rin" shows that a long option needs both dashes.
  for (const char* option : {"-V", "--verbatim", "-rin"}) {
    HeadlessOptions options;
    EXPECT_EQ(ParseHeadlessArguments({"--rin", "1", option, "DIR"}, &options).message(),
              "unknown option " + std::string(option));
  }
  HeadlessOptions options;
  // A lone dash is an operand, not an option, and here it is the directory.
  ASSERT_TRUE(ParseHeadlessArguments({"--rin", "1", "-"}, &options).ok());
  EXPECT_EQ(options.directory, "-");
  // A dash before digits is a negative number, so -5 is an operand: the RIN to relate to 1, with
  // DIR left as the directory. Finding it at index 0 also shows that the RIN of the earlier parse
  // is gone.
  ASSERT_TRUE(ParseHeadlessArguments({"--relate", "1", "-5", "DIR"}, &options).ok());
  EXPECT_EQ(options.sources.at(0).rin, -5);
  ASSERT_TRUE(ParseHeadlessArguments({"--rin", "1", "-h"}, &options).ok());
  EXPECT_TRUE(options.help);
  // --verbose is known, in every headless mode.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--rin", "1", "--verbose", "FILE.ged"},
        {"--relate", "1", "--verbose", "2", "FILE.ged"},
        {"--verbose", "--list", "FILE.ged"}}) {
    // Cleared so that a true verbose can only come from this command line.
    options = {};
    ASSERT_TRUE(ParseHeadlessArguments(args, &options).ok()) << args[0];
    EXPECT_TRUE(options.verbose);
  }
}

TEST(HeadlessArgumentsTest, JobsIsAPositiveNumberOfThreads) {
  HeadlessOptions options;
  ASSERT_TRUE(ParseHeadlessArguments({"--rin", "1", "DIR"}, &options).ok());
  EXPECT_EQ(options.jobs, 0);  // not given: the run picks
  // Leading zeros do not make a number octal: "0012" is 12.
  for (auto [typed, jobs] : {std::pair{"1", 1}, {"8", 8}, {"0012", 12}, {"1024", 1024}}) {
    ASSERT_TRUE(ParseHeadlessArguments({"--jobs", typed, "--rin", "1", "DIR"}, &options).ok());
    EXPECT_EQ(options.jobs, jobs) << typed;
  }
  for (const char* bad : {"0", "", "-1", "+2", "two", "4x", " 4", "1.5"}) {
    Status status = ParseHeadlessArguments({"--jobs=" + std::string(bad), "--rin", "1", "DIR"},
                                           &options);
    EXPECT_EQ(status.message(),
              "--jobs needs a number of threads from 1 to 1024, not \"" + std::string(bad) + "\"");
  }
  // 1025 is a well-formed number just past kMostJobs, so it gets a message of its own, unlike 0,
  // which shares the one for text that is no number.
  EXPECT_EQ(ParseHeadlessArguments({"--jobs", "1025", "--rin", "1", "DIR"}, &options).message(),
            "--jobs takes at most 1024 threads");
  EXPECT_EQ(ParseHeadlessArguments({"--rin", "1", "DIR", "--jobs"}, &options).message(),
            "--jobs needs a value");
  // --jobs alone makes a headless command, so a bad one is told, not run.
  char program[] = "kinspan";
  // Writable arrays, since argv is a char** and a string literal does not convert to char*.
  char jobs[] = "--jobs=2";
  char dir[] = "DIR";
  char* argv[] = {program, jobs, dir};
  EXPECT_TRUE(IsHeadlessCommand(3, argv));
}


// Parses with KINSPAN_PRIVATE set to privateValue, or unset when that is null; every other
// variable reads as unset.
Result<CommandLine> Parse(const std::vector<std::string>& args, const char* privateValue = nullptr) {
  return ParseCommandLine(args, [privateValue](const char* name) -> const char* {
    return std::string_view(name) == "KINSPAN_PRIVATE" ? privateValue : nullptr;
  });
}

// Options before or after their operands, and a value that only looks
// like an option once "--" says so.
TEST(HeadlessArgumentsTest, OptionsInAnyOrderAndDashesAsUnixHasThem) {
  struct Case {
    std::vector<std::string> args;
    std::string find;
    bool soundex;
  } finds[] = {
      {{"--find", "--soundex", "hatherly", "DIR"}, "hatherly", true},
      {{"--find", "hatherly", "--soundex", "DIR"}, "hatherly", true},
      {{"DIR", "--soundex", "--find", "hatherly"}, "hatherly", true},
      {{"--find", "--", "--odd", "DIR"}, "--odd", false},
      {{"--find=-x", "DIR"}, "-x", false},
  };
  // --find waits past --soundex, which takes no value, and then takes the next operand. After "--"
  // both remaining arguments are operands, so --find gets "--odd" and DIR is still the directory.
  for (const Case& c : finds) {
    HeadlessOptions options;
    ASSERT_TRUE(ParseHeadlessArguments(c.args, &options).ok()) << c.find;
    EXPECT_EQ(options.people.query, PeopleQuery::Find);
    EXPECT_EQ(options.people.findText, c.find);
    EXPECT_EQ(options.people.soundex, c.soundex);
    EXPECT_EQ(options.directory, "DIR");
  }
  // "-" is standard output and standard input; a file named so is ./-.
  HeadlessOptions options;
  ASSERT_TRUE(ParseHeadlessArguments({"--output", "-", "--batch", "-", "DIR"}, &options).ok());
  EXPECT_EQ(options.outputFile, "");
  EXPECT_EQ(options.sources.at(0).batchFile, "/dev/stdin");
  ASSERT_TRUE(ParseHeadlessArguments({"--output=./-", "--batch", "./-", "DIR"}, &options).ok());
  EXPECT_EQ(options.outputFile, "./-");
  EXPECT_EQ(options.sources.at(0).batchFile, "./-");
  // An option that waits for its value cannot take another's.
  EXPECT_EQ(ParseHeadlessArguments({"--output", "--rin", "1", "DIR"}, &options).message(),
            "--output needs a value");
}

TEST(HeadlessArgumentsTest, PrivateIsTheVariableForEveryRunUnlessAnOptionSays) {
  struct Case {
    const char* variable;
    std::vector<std::string> args;
    bool hidden;
  } cases[] = {
      {nullptr, {}, false},
      {"1", {}, true},
      {"0", {}, false},
      {"", {}, false},
      {"yes", {}, true},
      {nullptr, {"--private"}, true},
      {"1", {"--no-private"}, false},
      {"1", {"--no-private", "--private"}, true},
  };
  // Unset, empty and "0" leave the switch off; "1" and "yes" turn it on. An option overrules the
  // variable, and of two opposite options the later wins.
  for (const Case& c : cases) {
    // The label spells out a null variable, because a std::string cannot be built from a null
    // pointer.
    const std::string shown = std::string(c.variable ? c.variable : "unset") +
                              (c.args.empty() ? "" : " " + c.args.back());
    for (const bool headless : {false, true}) {
      std::vector<std::string> args = c.args;
      // --rin is what makes the run headless; without it the same switches go to the interactive
      // program.
      if (headless) args.insert(args.end(), {"--rin", "1"});
      args.push_back("C:\\PAF");
      Result<CommandLine> line = Parse(args, c.variable);
      ASSERT_TRUE(line.ok()) << shown << ": " << line.status().message();
      EXPECT_EQ(line.value().interactive, !headless) << shown;
      EXPECT_EQ(line.value().options.people.hideLiving, c.hidden) << shown << " " << headless;
    }
  }
}

TEST(HeadlessArgumentsTest, TheInteractiveProgramTakesItsOperandsAsTheDosCommandTail) {
  // Operands are joined by one space and the switch is left out of the tail, so a directory name
  // split at its space comes back whole.
  Result<CommandLine> line = Parse({"--private", "C:\\MY", "PAF"});
  ASSERT_TRUE(line.ok());
  EXPECT_TRUE(line.value().interactive);
  EXPECT_EQ(line.value().commandTail, "C:\\MY PAF");
  // After "--" the text --rin is an operand, so it does not make the run headless.
  line = Parse({"--", "--rin"});
  ASSERT_TRUE(line.ok());
  EXPECT_EQ(line.value().commandTail, "--rin");
  line = Parse({"-h"});
  ASSERT_TRUE(line.ok());
  EXPECT_TRUE(line.value().options.help);
  EXPECT_EQ(Parse({"--soundex", "C:\\PAF"}).status().message(), "--soundex goes with --find");
  EXPECT_EQ(Parse({"-V"}).status().message(), "unknown option -V");
}

// --half and --spouses: the variable for every run, the option on, --no-
// off, in the interactive program, the reports and --relate alike.
TEST(HeadlessArgumentsTest, TheHalfAndSpousesSwitches) {
  struct Case {
    std::vector<std::string> args;
    const char* half;     // KINSPAN_HALF
    const char* spouses;  // KINSPAN_SPOUSES
    bool halfBlood;
    bool bySpouse;
  } cases[] = {
      {{"--rin", "1", "DIR"}, nullptr, nullptr, false, false},
      {{"--rin", "1", "--half", "DIR"}, nullptr, nullptr, true, false},
      {{"--rin", "1", "DIR"}, "1", "yes", true, true},
      {{"--rin", "1", "--no-half", "DIR"}, "1", "0", false, false},
      {{"--spouses", "DIR"}, "", nullptr, false, true},
      {{"--relate", "1", "2", "--half", "DIR"}, nullptr, nullptr, true, false},
  };
  for (const Case& c : cases) {
    // The return type is written out because the returns mix const char* and nullptr, which would
    // not deduce to one type.
    Result<CommandLine> line = ParseCommandLine(c.args, [&c](const char* name) -> const char* {
      if (std::string_view(name) == "KINSPAN_HALF") return c.half;
      if (std::string_view(name) == "KINSPAN_SPOUSES") return c.spouses;
      return nullptr;
    });
    ASSERT_TRUE(line.ok()) << c.args[0] << ": " << line.status().message();
    EXPECT_EQ(line.value().options.halfBlood, c.halfBlood) << c.args.size();
    EXPECT_EQ(line.value().options.spouses, c.bySpouse) << c.args.size();
  }
  // A switch typed where it has no effect is refused, and the message lists where it belongs.
  // --code-key below has a shorter list: --relate takes --half but not --code-key.
  EXPECT_EQ(Parse({"--list", "--half", "DIR"}).status().message(),
            "--half goes with the interactive program, the reports and --relate");
  // --code-key is the same kind of switch, for the reports' text.
  Result<CommandLine> keyed = ParseCommandLine({"--rin", "1", "DIR"}, [](const char* name) {
    return std::string_view(name) == "KINSPAN_CODE_KEY" ? "1" : nullptr;
  });
  ASSERT_TRUE(keyed.ok());
  EXPECT_TRUE(keyed.value().options.codeKey);
  EXPECT_EQ(Parse({"--relate", "1", "2", "--code-key", "DIR"}).status().message(),
            "--code-key goes with the interactive program and the reports");
}

}  // namespace
}  // namespace kinspan
