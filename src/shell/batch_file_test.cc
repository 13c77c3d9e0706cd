/*
 * Checks the reading of batch input at two levels: ParseBatchLine on single strings, then
 * ReadBatchFile on files placed in a MemoryFileSystem. The first test fixes what counts as a
 * number at the start of a line. The others fix how lines are numbered and which files are
 * refused.
 */
#include "shell/batch_file.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"

namespace kinspan {
namespace {

TEST(BatchFileTest, ALineGivesTheNumberAtItsStart) {
  struct Case {
    std::string line;
    bool hasNumber;
    std::int64_t value;
    std::string typed;
  };
  // A number out of range still counts as one: twenty nines come back as 1'000'000'000'000, while
  // `typed` keeps all twenty digits.
  for (const Case& c : std::vector<Case>{
           {"12", true, 12, "12"},
           {"  40  ", true, 40, "40"},
           {"\t7", true, 7, "7"},
           {"12 Smith", true, 12, "12"},
           {"5abc", true, 5, "5"},
           {"-3", true, -3, "-3"},
           {"+8", true, 8, "+8"},
           {"99999999999999999999", true, 1'000'000'000'000, "99999999999999999999"},
           {"abc", false, 0, ""},
           {"-", false, 0, ""},
           {"\x1b[2J", false, 0, ""},
       }) {
    BatchLine parsed = ParseBatchLine(3, c.line);
    EXPECT_EQ(parsed.number, 3);
    EXPECT_EQ(parsed.hasNumber, c.hasNumber) << c.line;
    EXPECT_EQ(parsed.value, c.value) << c.line;
    EXPECT_EQ(parsed.typed, c.typed) << c.line;
    // The text is handed back only when there is no number: "abc" comes back whole, "12 Smith"
    // leaves it empty.
    EXPECT_EQ(parsed.text, c.hasNumber ? "" : c.line) << c.line;
  }
}

TEST(BatchFileTest, BlankLinesAreCountedButNotKept) {
  MemoryFileSystem files;
  files.Put("C:\\IN.RIN", "2\r\n\r\n  \t\r\nabc\r\n9");
  std::vector<BatchLine> lines;
  ASSERT_TRUE(ReadBatchFile(files, "C:\\IN.RIN", &lines).ok());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[1].number, 4);
  EXPECT_FALSE(lines[1].hasNumber);
  EXPECT_EQ(lines[2].number, 5);
  EXPECT_EQ(lines[2].value, 9);
  EXPECT_FALSE(ReadBatchFile(files, "C:\\NONE.RIN", &lines).ok());
}

TEST(BatchFileTest, AFileTooBigToHoldIsRefusedWhole) {
  MemoryFileSystem files;
  // The valid first line must not survive the refusal of the second.
  files.Put("C:\\LONG.RIN", "1\r\n" + std::string(kMaxInputLineLength + 10, '7'));
  std::vector<BatchLine> lines;
  EXPECT_EQ(ReadBatchFile(files, "C:\\LONG.RIN", &lines).message(),
            "C:\\LONG.RIN: a line is longer than 1048576 bytes");
  EXPECT_TRUE(lines.empty());

  std::string many;
  // The <= makes one line more than the limit.
  for (std::size_t i = 0; i <= kMaxBatchLines; ++i) many += "5\n";
  files.Put("C:\\MANY.RIN", many);
  EXPECT_EQ(ReadBatchFile(files, "C:\\MANY.RIN", &lines).message(),
            "C:\\MANY.RIN: more than 1000000 lines");
  EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace kinspan
