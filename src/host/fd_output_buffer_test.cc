#include "host/fd_output_buffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>

namespace kinspan {
namespace {

TEST(FdOutputBufferTest, WritesEverythingThroughTheDescriptor) {
  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    FdOutputBuffer buffer(::fileno(file));
    std::ostream out(&buffer);
    out << "a" << std::string(100000, 'x') << "b";  // more than the buffer holds
    EXPECT_TRUE(FlushStream(out, "standard output").ok());
  }
  std::rewind(file);
  std::string read;
  for (int c; (c = std::fgetc(file)) != EOF;) read.push_back(static_cast<char>(c));
  std::fclose(file);
  EXPECT_EQ(read, "a" + std::string(100000, 'x') + "b");
}

// A full device: the reason, not just "write error", whether the write
// that failed was at the flush or long before it.
TEST(FdOutputBufferTest, AFailedWriteKeepsItsReason) {
  const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full";
  for (std::size_t size : {std::size_t{10}, std::size_t{200000}}) {
    FdOutputBuffer buffer(full);
    std::ostream out(&buffer);
    out << std::string(size, 'x');
    EXPECT_EQ(FlushStream(out, "standard output").message(),
              "standard output: No space left on device")
        << size;
    EXPECT_EQ(buffer.error(), ENOSPC);
  }
  ::close(full);
  // Any other stream has no reason to give.
  std::ostringstream other;
  other.setstate(std::ios::badbit);
  EXPECT_EQ(FlushStream(other, "standard output").message(), "standard output: write error");
}

}  // namespace
}  // namespace kinspan
