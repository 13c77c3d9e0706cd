/*
 * Checks how ParseImportArguments sorts words into flags and two paths, and the exact message it
 * gives for bad input. Good results are read through value(), bad ones through status().
 */
#include "import/import_options.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(ImportOptionsTest, OptionsAndTwoPathsInAnyOrder) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--force", "a.ged", "db", "--verbose"},
        std::vector<std::string>{"a.ged", "--verbose", "db", "--force"}}) {
    Result<ImportArguments> parsed = ParseImportArguments(args);
    ASSERT_TRUE(parsed.ok()) << parsed.status().message();
    EXPECT_TRUE(parsed.value().force);
    EXPECT_TRUE(parsed.value().verbose);
    EXPECT_EQ(parsed.value().gedcom, "a.ged");
    EXPECT_EQ(parsed.value().directory, "db");
  }
  // The first "--" ends the options and is itself dropped, so "--odd.ged" lands in a path field
  // despite its dashes.
  Result<ImportArguments> dashed = ParseImportArguments({"--", "--odd.ged", "-"});
  ASSERT_TRUE(dashed.ok());
  EXPECT_EQ(dashed.value().gedcom, "--odd.ged");
  EXPECT_EQ(dashed.value().directory, "-");
  // Neither call gives a path, so asking for help or the version has to lift the need for two.
  EXPECT_TRUE(ParseImportArguments({"-h"}).value().help);
  EXPECT_TRUE(ParseImportArguments({"--version"}).value().version);
}

TEST(ImportOptionsTest, BadArgumentsAreOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"-V", "a.ged", "db"}, "unknown option -V"},
      {{"--force=yes", "a.ged", "db"}, "--force takes no value"},
      {{"a.ged"}, "give a GEDCOM file and a directory"},
      {{"a.ged", "db", "more"}, "give a GEDCOM file and a directory"},
      {{"", "db"}, "an empty path names no file or directory"},
  };
  // One path and three paths must give the same message.
  for (const Case& c : cases) EXPECT_EQ(ParseImportArguments(c.args).status().message(), c.message);
}

}  // namespace
}  // namespace kinspan
