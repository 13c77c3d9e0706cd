/*
 * Checks the text form of the printer settings and its way to disk and back. Several tests feed a
 * short text to ParseConfiguration and look at which settings changed and which kept their value.
 * The defaults of OutputSettings are written out in kDefaultFile and in the checks on invalid
 * values, so a changed default must be changed here too.
 */
#include "shell/configuration.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"

namespace kinspan {
namespace {

// The doubled backslashes make a real backslash before three digits, not an octal escape. The
// blanks around the numbers are part of the format.
const char kDefaultFile[] =
    "N\r\n 1 \r\n\\015\\   \\   \\   \\   \r\n 1 \r\n\\018\\   \\   \\   \\   \r\n"
    " 6 \r\n 6 \r\n 0 \r\n 0 \r\n 66 \r\n 80 \r\n";

TEST(ConfigurationTest, DefaultsAreWrittenAsElevenLines) {
  EXPECT_EQ(FormatConfiguration(OutputSettings{}), kDefaultFile);
}

TEST(ConfigurationTest, CodesLines) {
  std::array<std::uint8_t, 5> codes{27, 7, 255, 0, 0};
  EXPECT_EQ(CodesLine(codes, 1), "\\027\\   \\   \\   \\   ");
  EXPECT_EQ(CodesLine(codes, 3), "\\027\\007\\255\\   \\   ");
  EXPECT_EQ(CodesLine(codes, 0), "\\   \\   \\   \\   \\   ");
}

TEST(ConfigurationTest, WhatIsSavedLoadsBack) {
  OutputSettings saved;
  saved.compressed = -1;
  // With a count of 2 only 7 and 255 reach the file; the last three are saved as blanks and so are
  // not compared below.
  saved.compressOnCodes = {7, 255, 1, 2, 3};
  saved.compressOnCount = 2;
  saved.compressOffCount = 0;
  saved.topMargin = 120;
  saved.leftMargin = 5;
  saved.paperHeight = 999;
  OutputSettings loaded;
  ParseConfiguration(FormatConfiguration(saved), &loaded);
  EXPECT_EQ(loaded.compressed, -1);
  EXPECT_EQ(loaded.compressOnCount, 2);
  EXPECT_EQ(loaded.compressOnCodes[0], 7);
  EXPECT_EQ(loaded.compressOnCodes[1], 255);
  EXPECT_EQ(loaded.compressOffCount, 0);
  EXPECT_EQ(loaded.topMargin, 120);
  EXPECT_EQ(loaded.leftMargin, 5);
  EXPECT_EQ(loaded.paperHeight, 999);
  // The texts agree although the arrays differ: codes past the count load as 0 and are written as
  // blanks again.
  EXPECT_EQ(FormatConfiguration(loaded), FormatConfiguration(saved));
}

TEST(ConfigurationTest, ShortCodesLineSetsOnlyTheBytesItHolds) {
  OutputSettings settings;
  settings.compressOnCodes = {1, 2, 3, 4, 5};
  // Eight characters hold two codes. The third would need twelve, so 3, 4 and 5 stay although the
  // count is 5.
  ParseConfiguration("N\r\n 5 \r\n\\027\\028\r\n", &settings);
  EXPECT_EQ(settings.compressOnCodes, (std::array<std::uint8_t, 5>{27, 28, 3, 4, 5}));
  EXPECT_EQ(settings.compressOnCount, 5);
}

TEST(ConfigurationTest, CodeDigitsSkipBlanksAndStopAtAnyOtherCharacter) {
  OutputSettings settings;
  // In turn: " 1 " is 1, "1 2" is 12, "  7" is 7, three blanks are 0, and "7x8" stops at the x and
  // gives 7.
  ParseConfiguration("N\r\n 5 \r\n\\ 1 \\1 2\\  7\\   \\7x8\r\n", &settings);
  EXPECT_EQ(settings.compressOnCodes, (std::array<std::uint8_t, 5>{1, 12, 7, 0, 7}));
}

TEST(ConfigurationTest, FirstLineNeitherCNorNKeepsCompressed) {
  OutputSettings settings;
  // Not the default, so a reset to 0 would show.
  settings.compressed = -1;
  ParseConfiguration("X\r\n", &settings);
  EXPECT_EQ(settings.compressed, -1);
}

TEST(ConfigurationTest, InvalidValuesKeepTheCurrentOnes) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"count above 5", "N\r\n 6 \r\n"},
      {"count below 0", "N\r\n-1 \r\n"},
      {"count not a number", "N\r\n one \r\n"},
      {"code above 255", "N\r\n 1 \r\n\\300\\   \\   \\   \\   \r\n"},
      {"margin beyond 16 bits", "N\r\n 1 \r\n\\015\r\n 1 \r\n\\018\r\n 70000 \r\n"},
      {"margin not a number", "N\r\n 1 \r\n\\015\r\n 1 \r\n\\018\r\n six \r\n"},
      {"negative margin", "N\r\n 1 \r\n\\015\r\n 1 \r\n\\018\r\n-6 \r\n"},
      {"short file", "N\r\n"},
      {"empty file", ""},
  };
  for (const auto& c : cases) {
    // Fresh defaults for each case, so the same four checks serve them all.
    OutputSettings settings;
    ParseConfiguration(c.text, &settings);
    EXPECT_EQ(settings.compressOnCount, 1) << c.name;
    EXPECT_EQ(settings.compressOnCodes[0], 15) << c.name;
    EXPECT_EQ(settings.topMargin, 6) << c.name;
    EXPECT_EQ(settings.paperWidth, 80) << c.name;
  }
}

TEST(ConfigurationTest, SaveReplacesTheFileAndLeavesNoTemporary) {
  MemoryFileSystem files;
  // An old file is in place, so the rename has to replace one and not just create one.
  files.Put("C:\\DB\\KINSPN.CFG", "old");
  OutputSettings settings;
  ASSERT_TRUE(SaveConfiguration(files, "C:\\DB\\", settings).ok());
  EXPECT_EQ(files.Get("C:\\DB\\KINSPN.CFG"), kDefaultFile);
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(files.ListDirectory("C:\\DB", &entries).ok());
  EXPECT_EQ(entries.size(), 1u);

  OutputSettings loaded;
  // Moved off the default, so the 6 below can only come from the file.
  loaded.topMargin = 1;
  ASSERT_TRUE(LoadConfiguration(files, "C:\\DB\\", &loaded).ok());
  EXPECT_EQ(loaded.topMargin, 6);
}

TEST(ConfigurationTest, FailedSaveNamesTheFileAndKeepsTheOldOne) {
  MemoryFileSystem files;
  Status status = SaveConfiguration(files, "C:\\MISSING\\", OutputSettings{});
  ASSERT_FALSE(status.ok());
  EXPECT_NE(status.message().find("KINSPN"), std::string::npos) << status.message();
  // The null pointer is not reached: the failed read returns before anything is parsed.
  EXPECT_FALSE(LoadConfiguration(files, "C:\\MISSING\\", nullptr).ok());
}

}  // namespace
}  // namespace kinspan
