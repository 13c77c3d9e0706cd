/*
 * Reads through a ReadWatch over an in-memory file to check which read it remembers and that
 * results pass through.
 */
#include "host/read_watch.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"

namespace kinspan {
namespace {

TEST(ReadWatchTest, KeepsTheFirstReadThatWasNotWhole) {
  MemoryFileSystem memory;
  memory.Put("C:\\F.DAT", "0123456789");
  ReadWatch watch(memory);
  std::string bytes;
  ASSERT_TRUE(watch.ReadAt("C:\\F.DAT", 2, 4, &bytes).ok());
  EXPECT_EQ(bytes, "2345");
  // The file holds ten bytes, so four from offset 8 yield two: the read is still Ok, but it is
  // noted.
  ASSERT_TRUE(watch.ReadAt("C:\\F.DAT", 8, 4, &bytes).ok());
  EXPECT_EQ(bytes, "89");  // passed on as it came
  EXPECT_EQ(watch.firstShortRead().message(),
            "C:\\F.DAT: 2 of 4 bytes at byte 8, the rest past its end");
  // A later failure does not replace the first.
  EXPECT_FALSE(watch.ReadAt("C:\\NONE.DAT", 0, 4, &bytes).ok());
  EXPECT_EQ(watch.firstShortRead().message(),
            "C:\\F.DAT: 2 of 4 bytes at byte 8, the rest past its end");

  // A fresh watch, as the first already holds its short read; here the failure itself must be
  // kept.
  ReadWatch missing(memory);
  EXPECT_FALSE(missing.ReadAt("C:\\NONE.DAT", 0, 4, &bytes).ok());
  EXPECT_FALSE(missing.firstShortRead().ok());
  EXPECT_NE(missing.firstShortRead().message().find("C:\\NONE.DAT"), std::string::npos);
}

}  // namespace
}  // namespace kinspan
