#include "output/report_destination.h"

#include <gtest/gtest.h>

#include "host/faulty_file_system.h"
#include "host/memory_file_system.h"

namespace kinspan {
namespace {

// Counts the opens for appending, so a test can see one open per report.
class CountingFileSystem : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  Status OpenForAppending(const std::string& path, std::unique_ptr<OutputFile>* file) override {
    ++opens;
    return ForwardingFileSystem::OpenForAppending(path, file);
  }
  int opens = 0;
};

TEST(AppendingFileTest, OneOpenPerReportAddedToWhatTheFileHeld) {
  MemoryFileSystem memory;
  memory.Put("C:\\PRINT.DAT", "earlier\r\n");
  CountingFileSystem files(memory);
  AppendingFile file(files, "C:\\PRINT.DAT");
  for (const char* report : {"one\r\n", "two\r\n"}) {
    ASSERT_TRUE(file.Write(report).ok());
    ASSERT_TRUE(file.Write("more\r\n").ok());
    ASSERT_TRUE(file.EndReport().ok());
  }
  EXPECT_TRUE(file.EndReport().ok());  // nothing open
  EXPECT_TRUE(file.Close().ok());
  EXPECT_EQ(files.opens, 2);
  EXPECT_EQ(memory.Get("C:\\PRINT.DAT"), "earlier\r\none\r\nmore\r\ntwo\r\nmore\r\n");
}

// A failed write gives the file's reason and drops the open file; the next
// write opens it again, so nothing is written through a file in error.
TEST(AppendingFileTest, AFailedWriteDropsTheOpenFile) {
  MemoryFileSystem memory;
  FaultyFileSystem faulty(memory, 2);  // the open, then the write fails
  CountingFileSystem files(faulty);
  AppendingFile file(files, "C:\\PRINT.DAT");
  Status failed = file.Write("lost\r\n");
  EXPECT_FALSE(failed.ok());
  EXPECT_TRUE(FaultyFileSystem::IsInjected(failed)) << failed.message();
  ASSERT_TRUE(file.Write("kept\r\n").ok());
  ASSERT_TRUE(file.EndReport().ok());
  EXPECT_EQ(files.opens, 2);
  EXPECT_EQ(memory.Get("C:\\PRINT.DAT"), "kept\r\n");
}

TEST(ReplacedFileTest, AWriteReplacesTheWholeFile) {
  MemoryFileSystem files;
  files.Put("C:\\R.HTM", "an older and longer page");
  ReplacedFile file(files, "C:\\R.HTM");
  ASSERT_TRUE(file.Write("<html>").ok());
  ASSERT_TRUE(file.Close().ok());
  EXPECT_EQ(files.Get("C:\\R.HTM"), "<html>");
  EXPECT_EQ(file.name(), "C:\\R.HTM");
}

}  // namespace
}  // namespace kinspan
