#include "shell/headless_arguments.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(HeadlessArgumentsTest, RinIsSignAndDigitsHeldAtTheInt32Ends) {
  struct Case {
    const char* typed;
    std::int32_t rin;
    const char* shown;  // kept only when the number did not fit
  } cases[] = {
      {"7", 7, ""},
      {"+7", 7, ""},
      {"-7", -7, ""},
      {"007", 7, ""},
      {"2147483647", 2147483647, ""},
      {"2147483648", 2147483647, "2147483648"},
      {"-99999999999999999999999", -2147483647, "-99999999999999999999999"},
  };
  for (const Case& c : cases) {
    HeadlessOptions options;
    ASSERT_TRUE(ParseHeadlessArguments({"--rin", c.typed, "DIR"}, &options).ok()) << c.typed;
    ASSERT_EQ(options.sources.size(), 1u);
    EXPECT_FALSE(options.sources[0].fromBatch);
    EXPECT_EQ(options.sources[0].rin, c.rin) << c.typed;
    EXPECT_EQ(options.sources[0].shown, c.shown) << c.typed;
  }
  for (const char* bad : {"", "-", " 7", "7 ", "7x", "1e3", "--7"}) {
    HeadlessOptions options;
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

  EXPECT_EQ(ParseHeadlessArguments({"--rin", "1", "--batch=", "DIR"}, &options).message(),
            "--batch needs a file name");
  EXPECT_EQ(ParseHeadlessArguments({"--rin", "1", "--output", "", "DIR"}, &options).message(),
            "--output needs a file name");
  // --help and --version need nothing else.
  ASSERT_TRUE(ParseHeadlessArguments({"--version"}, &options).ok());
  EXPECT_TRUE(options.version);
}

TEST(HeadlessArgumentsTest, AnUnknownOptionIsNamedShortOrLong) {
  for (const char* option : {"-V", "--verbose", "-rin"}) {
    HeadlessOptions options;
    EXPECT_EQ(ParseHeadlessArguments({"--rin", "1", option, "DIR"}, &options).message(),
              "unknown option " + std::string(option));
  }
  HeadlessOptions options;
  ASSERT_TRUE(ParseHeadlessArguments({"--rin", "1", "-"}, &options).ok());
  EXPECT_EQ(options.directory, "-");
  ASSERT_TRUE(ParseHeadlessArguments({"--relate", "1", "-5", "DIR"}, &options).ok());
  EXPECT_EQ(options.sources.at(0).rin, -5);
  ASSERT_TRUE(ParseHeadlessArguments({"--rin", "1", "-h"}, &options).ok());
  EXPECT_TRUE(options.help);
}

}  // namespace
}  // namespace kinspan
