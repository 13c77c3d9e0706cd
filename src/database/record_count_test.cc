#include "database/record_count.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"

namespace kinspan {
namespace {

TEST(RecordCountTest, DigitsWithBlanksAroundThem) {
  struct Case {
    std::string digits;  // bytes 1 to 10
    std::int32_t count;
  } cases[] = {
      {"      1234", 1234}, {"1234      ", 1234}, {"          ", 0},
      {"12x4      ", 12},   {"9999999999", 2147483647},
  };
  for (const auto& c : cases) {
    std::string header = "\x01" + c.digits + std::string(10, '\0');
    EXPECT_EQ(ParseRecordCount(header), c.count) << c.digits;
  }
}

TEST(RecordCountTest, MissingOrShortFileHasNoCount) {
  MemoryFileSystem files;
  files.Put("C:\\DB\\INDIV2.DAT", " " + std::string("       250") + std::string(10, ' '));
  files.Put("C:\\DB\\MARR2.DAT", " 12");
  EXPECT_EQ(ReadRecordCount(files, "C:\\DB\\", "INDIV2.DAT"), 250);
  EXPECT_EQ(ReadRecordCount(files, "C:\\DB\\", "MARR2.DAT"), std::nullopt);
  EXPECT_EQ(ReadRecordCount(files, "C:\\DB\\", "NAME2.DAT"), std::nullopt);
}

}  // namespace
}  // namespace kinspan
