/*
 * Checks that the count comes from bytes 1 to 10 of the header alone, and that a short or missing
 * file gives a failure with the exact message expected.
 */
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
    // One byte, ten digits and ten zero bytes make up the 21-byte header. The leading 0x01 would
    // stop the digits at once if byte 0 were read as part of them.
    std::string header = "\x01" + c.digits + std::string(10, '\0');
    EXPECT_EQ(ParseRecordCount(header), c.count) << c.digits;
  }
}

// A file without a count says why, naming the file.
TEST(RecordCountTest, MissingOrShortFileHasNoCountAndSaysWhy) {
  MemoryFileSystem files;
  files.Put("C:\\DB\\INDIV2.DAT", " " + std::string("       250") + std::string(10, ' '));
  // The file exists and can be read, so this failure comes from the length check and not from the
  // file system.
  files.Put("C:\\DB\\MARR2.DAT", " 12");
  Result<std::int32_t> whole = ReadRecordCount(files, "C:\\DB\\", "INDIV2.DAT");
  ASSERT_TRUE(whole.ok()) << whole.status().message();
  EXPECT_EQ(whole.value(), 250);

  Result<std::int32_t> cut = ReadRecordCount(files, "C:\\DB\\", "MARR2.DAT");
  EXPECT_FALSE(cut.ok());
  EXPECT_EQ(cut.status().message(), "C:\\DB\\MARR2.DAT: 3 bytes, shorter than its 21-byte header");
  Result<std::int32_t> missing = ReadRecordCount(files, "C:\\DB\\", "NAME2.DAT");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(missing.status().message(), "C:\\DB\\NAME2.DAT: No such file or directory");
}

}  // namespace
}  // namespace kinspan
