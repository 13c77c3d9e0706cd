/*
 * Checks the in-memory file system through its public calls: how paths are matched, when a file
 * may be created, and what the access log records. Each test builds its own MemoryFileSystem, so
 * no files or log entries carry over between tests. Setup goes through Put, which makes missing
 * directories and leaves no log entries, while the behaviour under test goes through the calls
 * that return a Status.
 */
#include "host/memory_file_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kinspan {
namespace {

TEST(MemoryFileSystemTest, NamesMatchRegardlessOfCaseAndSeparator) {
  MemoryFileSystem files;
  files.Put("C:\\paf\\data\\name2.dat", "x");
  EXPECT_EQ(files.Stat("C:\\PAF\\DATA\\NAME2.DAT"), EntryKind::File);
  // Put made this directory on the way to the file; the final separator does not matter.
  EXPECT_EQ(files.Stat("c:/paf/data/"), EntryKind::Directory);
  EXPECT_EQ(files.Stat("C:\\"), EntryKind::Directory);
  // Drive A: was not added with AddDrive, so even its root is absent.
  EXPECT_EQ(files.Stat("A:\\"), EntryKind::None);
  EXPECT_EQ(files.Stat("\\PAF\\DATA\\NAME2.DAT"), EntryKind::File);
  ASSERT_TRUE(files.WriteFile("PARENTS.DAT", "x").ok());  // relative: in the root of C:
  EXPECT_EQ(files.Stat("C:\\PARENTS.DAT"), EntryKind::File);
}

TEST(MemoryFileSystemTest, FilesNeedAnExistingDirectory) {
  MemoryFileSystem files;
  EXPECT_FALSE(files.WriteFile("C:\\NOPE\\X.DAT", "x").ok());
  EXPECT_TRUE(files.MakeDirectory("C:\\NOPE").ok());
  EXPECT_TRUE(files.WriteFile("C:\\NOPE\\X.DAT", "x").ok());
  // Refused because the directory still holds X.DAT.
  EXPECT_FALSE(files.RemoveDirectory("C:\\NOPE").ok());
}

// The log has one open for each call that opens a file, failed ones
// included, and a read or write for each that reads or writes; the calls
// one call makes inside are not logged again.
TEST(MemoryFileSystemTest, TheAccessLogHoldsOpensReadsAndWritesByPath) {
  MemoryFileSystem files;
  files.Put("C:\\DB\\NAME2.DAT", "a\r\nb\r\n");
  std::string bytes;
  ASSERT_TRUE(files.ReadAt("c:/db/name2.dat", 0, 1, &bytes).ok());
  EXPECT_FALSE(files.ReadFile("C:\\DB\\NONE", &bytes).ok());
  std::unique_ptr<InputFile> in;
  ASSERT_TRUE(files.OpenForReading("C:\\DB\\NAME2.DAT", &in).ok());
  bool atEnd = false;
  // Three calls but two kRead entries: "a", "b", then the call that only finds the end.
  while (in->ReadLine(&bytes, &atEnd).ok() && !atEnd) {
  }
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(files.OpenForWriting("C:\\DB\\OUT", &out).ok());
  ASSERT_TRUE(out->Write("x").ok());
  ASSERT_TRUE(files.AppendFile("C:\\DB\\OUT", "y").ok());
  // The write through `out` shows before it is closed, so the append lands after it.
  EXPECT_EQ(files.Get("C:\\DB\\OUT"), "xy");

  const std::string name = "C:\\DB\\NAME2.DAT";
  const std::string out_ = "C:\\DB\\OUT";
  using enum FileAccess;
  // The failed ReadFile leaves an open without a read, and OpenForWriting an open without a write.
  EXPECT_EQ(files.AccessLog(), (std::vector<FileAccessEntry>{{kOpen, name},
                                                             {kRead, name},
                                                             {kOpen, "C:\\DB\\NONE"},
                                                             {kOpen, name},
                                                             {kRead, name},
                                                             {kRead, name},
                                                             {kOpen, out_},
                                                             {kWrite, out_},
                                                             {kOpen, out_},
                                                             {kWrite, out_}}));
  // ReadAt and OpenForReading; the lower-case spelling counts the same file.
  EXPECT_EQ(files.CountAccesses(kOpen, "c:\\db\\name2.dat"), 2);
  files.ClearAccessLog();
  EXPECT_TRUE(files.AccessLog().empty());
}

}  // namespace
}  // namespace kinspan
