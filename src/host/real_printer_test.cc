#include "host/real_printer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include "tests/support/host_files.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

const std::string kRawBytes("\x0F\x1B@ title\r\n\x0C\r\n\xB2\x00", 15);

// As main does, so that a command that stops reading gives a write error.
void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

TEST(RealPrinterTest, FileDestinationGetsTheRawBytesOfEachJob) {
  TempDir dir;
  std::string path = dir.prefix() + "printer.out";
  RealPrinter printer(path);
  for (int job = 0; job < 2; ++job) {
    ASSERT_TRUE(printer.Open().ok());
    ASSERT_TRUE(printer.Write(kRawBytes).ok());
    ASSERT_TRUE(printer.Close().ok());
  }
  EXPECT_EQ(ReadHostFile(path), kRawBytes + kRawBytes);
}

TEST(RealPrinterTest, CommandDestinationPipesTheJob) {
  IgnoreBrokenPipes();
  TempDir dir;
  std::string path = dir.prefix() + "piped.out";
  RealPrinter printer("|cat > '" + path + "'");
  ASSERT_TRUE(printer.Open().ok());
  ASSERT_TRUE(printer.Write(kRawBytes).ok());
  ASSERT_TRUE(printer.Close().ok());
  EXPECT_EQ(ReadHostFile(path), kRawBytes);
}

TEST(RealPrinterTest, FailuresAreReported) {
  IgnoreBrokenPipes();
  RealPrinter missing("/nonexistent-dir/printer");
  Status opened = missing.Open();
  EXPECT_FALSE(opened.ok());
  EXPECT_NE(opened.message().find("/nonexistent-dir/printer"), std::string::npos);

  RealPrinter full("/dev/full");
  ASSERT_TRUE(full.Open().ok());
  EXPECT_FALSE(full.Write("x").ok());
  EXPECT_FALSE(full.Close().ok());

  RealPrinter failing("|exit 3");
  ASSERT_TRUE(failing.Open().ok());
  (void)failing.Write("x");  // may or may not meet the closed pipe
  Status closed = failing.Close();
  EXPECT_EQ(closed.message(), "|exit 3: failed with exit status 3");

  // What a machine without a spooler meets: a big job into a missing command.
  RealPrinter absent("|kinspan-no-such-spooler -o raw");
  ASSERT_TRUE(absent.Open().ok());
  Status written = Status::Ok();
  for (int i = 0; i < 1000 && written.ok(); ++i) written = absent.Write(std::string(4096, 'x'));
  EXPECT_EQ(written.message(), "|kinspan-no-such-spooler -o raw: command not found");
  EXPECT_FALSE(absent.Close().ok());
}

}  // namespace
}  // namespace kinspan
