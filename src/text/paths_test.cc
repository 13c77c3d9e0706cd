/*
 * Checks the path helpers on literal strings: which characters count as separators, which paths
 * start at home, and which separator is appended when the last one is missing.
 */
#include "text/paths.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(FinalSeparatorTest, BackslashAppendedWhenMissing) {
  EXPECT_EQ(WithFinalSeparator("A:"), "A:\\");
  EXPECT_EQ(WithFinalSeparator("C:\\PAF\\DATA\\"), "C:\\PAF\\DATA\\");
  EXPECT_EQ(WithFinalSeparator(""), "\\");
  EXPECT_EQ(WithFinalSeparator("/home/ann/paf/"), "/home/ann/paf/");
  // The blank is kept as part of the name, not trimmed before the separator goes on.
  EXPECT_EQ(WithFinalSeparator("PAF "), "PAF \\");
}

TEST(FinalSeparatorTest, AHostPathGetsTheHostsSeparator) {
  EXPECT_EQ(WithFinalSeparator("/tmp/db"), "/tmp/db/");
  EXPECT_EQ(WithFinalSeparator("~/paf"), "~/paf/");
  // A slash further in does not make this a host path: it starts with a drive letter, so it gets a
  // backslash.
  EXPECT_EQ(WithFinalSeparator("C:/PAF\\DATA"), "C:/PAF\\DATA\\");  // DOS once mixed
  EXPECT_EQ(WithFinalSeparator("~"), "~/");
}

TEST(HomePathTest, OnlyALeadingTildeAloneOrBeforeASeparator) {
  for (const char* path : {"~", "~/", "~/paf", "~\\PAF"}) EXPECT_TRUE(StartsAtHome(path)) << path;
  for (const char* path : {"", "~ann/paf", "paf/~/x", "/~", "A~"}) {
    EXPECT_FALSE(StartsAtHome(path)) << path;
  }
}

TEST(PathSeparatorTest, BackslashAndSlashOnly) {
  EXPECT_TRUE(IsPathSeparator('\\'));
  EXPECT_TRUE(IsPathSeparator('/'));
  EXPECT_FALSE(IsPathSeparator(':'));
  EXPECT_FALSE(EndsWithSeparator(""));
  EXPECT_FALSE(EndsWithSeparator("C:"));
  EXPECT_TRUE(EndsWithSeparator("C:\\PAF/"));
}

}  // namespace
}  // namespace kinspan
