/*
 * Runs the list files and the work directory against an in-memory file system, where the exact
 * bytes and the files left behind can be looked at. ReadOnlyFileSystem wraps it to refuse writes
 * under a given path, which drives OpenWorkDirectory to its temporary directory or to failure.
 */
#include "report/work_files.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "tests/support/report_test_files.h"

namespace kinspan {
namespace {

TEST(RinLineTest, PlainNumberBetweenBlanks) {
  EXPECT_EQ(RinLine(7), " 7 \r\n");
  EXPECT_EQ(RinLine(32767), " 32767 \r\n");
}

// Checks the bytes between writing and reading, so an error that writer and reader share cannot
// cancel itself out. The third Next finds the end and still succeeds.
TEST(RinListTest, WritesAndReadsBack) {
  MemoryFileSystem files;
  RinListWriter writer;
  ASSERT_TRUE(writer.Open(files, "C:\\CHILDREN.DAT").ok());
  ASSERT_TRUE(writer.Add(3).ok());
  ASSERT_TRUE(writer.Add(1200).ok());
  ASSERT_TRUE(writer.Close().ok());
  EXPECT_FALSE(writer.isOpen());
  EXPECT_EQ(files.Get("C:\\CHILDREN.DAT"), " 3 \r\n 1200 \r\n");

  RinListReader reader;
  ASSERT_TRUE(reader.Open(files, "C:\\CHILDREN.DAT").ok());
  std::int32_t rin = 0;
  bool atEnd = false;
  ASSERT_TRUE(reader.Next(&rin, &atEnd).ok());
  EXPECT_EQ(rin, 3);
  ASSERT_TRUE(reader.Next(&rin, &atEnd).ok());
  EXPECT_EQ(rin, 1200);
  ASSERT_TRUE(reader.Next(&rin, &atEnd).ok());
  EXPECT_TRUE(atEnd);
}

TEST(RinListTest, FailuresNameTheWorkFile) {
  MemoryFileSystem files;
  RinListReader reader;
  Status status = reader.Open(files, "C:\\PAF\\AUNTS.DAT");
  // rfind with position 0 can match only at the start, so this tests for a prefix and leaves the
  // system's own wording open.
  EXPECT_EQ(status.message().rfind("Work file C:\\PAF\\AUNTS.DAT: ", 0), 0u) << status.message();
  RinListWriter writer;
  status = writer.Open(files, "C:\\NOPE\\AUNTS.DAT");
  EXPECT_FALSE(status.ok());
  EXPECT_FALSE(writer.isOpen());
}

TEST(WorkDirectoryTest, ClearsLeftoversInTheDatabaseDirectory) {
  MemoryFileSystem files;
  // Not a work file, so it has to outlast both opening and closing.
  files.Put("C:\\PAF\\NAME2.DAT", "");
  files.Put("C:\\PAF\\KS.IDX", "OLD, Entry - i\r\n");
  files.Put("C:\\PAF\\PARENTS.DAT", " 9 \r\n");
  files.Put("C:\\PAF\\COUSINS.DAT", " 9 \r\n");
  WorkDirectory work;
  ASSERT_TRUE(OpenWorkDirectory(files, "C:\\PAF\\", &work).ok());
  EXPECT_EQ(work.prefix, "C:\\PAF\\");
  EXPECT_FALSE(work.temporary);
  EXPECT_EQ(files.Get("C:\\PAF\\KS.IDX"), "");
  EXPECT_FALSE(files.Exists("C:\\PAF\\PARENTS.DAT"));
  EXPECT_FALSE(files.Exists("C:\\PAF\\COUSINS.DAT"));

  // Made after opening, as a report would; closing goes by the fixed names, not by what was there
  // at the start.
  files.Put("C:\\PAF\\AUNTS.DAT", " 4 \r\n");
  ASSERT_TRUE(CloseWorkDirectory(files, work).ok());
  EXPECT_FALSE(files.Exists("C:\\PAF\\KS.IDX"));
  EXPECT_FALSE(files.Exists("C:\\PAF\\AUNTS.DAT"));
  EXPECT_TRUE(files.Exists("C:\\PAF\\NAME2.DAT"));
}

TEST(WorkDirectoryTest, ReadOnlyDatabaseDirectoryUsesATemporaryOne) {
  MemoryFileSystem memory;
  memory.Put("C:\\CDROM\\NAME2.DAT", "");
  memory.Put("C:\\CDROM\\KS.IDX", "OLD, Entry - i\r\n");
  ReadOnlyFileSystem files(memory, "C:\\CDROM\\");
  WorkDirectory work;
  ASSERT_TRUE(OpenWorkDirectory(files, "C:\\CDROM\\", &work).ok());
  EXPECT_TRUE(work.temporary);
  EXPECT_NE(work.prefix, "C:\\CDROM\\");
  // Asks the wrapped file system directly, since the prefix is known only after opening.
  EXPECT_EQ(memory.Get(work.prefix + "KS.IDX"), "");
  ASSERT_TRUE(CloseWorkDirectory(files, work).ok());
  EXPECT_EQ(memory.Stat(work.prefix), EntryKind::None);
  // The old index survives: its removal was refused, and closing touches the temporary directory
  // alone.
  EXPECT_EQ(memory.Get("C:\\CDROM\\KS.IDX"), "OLD, Entry - i\r\n");
}

TEST(WorkDirectoryTest, NowhereToWriteIsAFailureNamingTheFile) {
  MemoryFileSystem memory;
  memory.Put("C:\\CDROM\\NAME2.DAT", "");
  // All of C: is read-only, so the temporary directory fails too and the first failure is
  // returned. It names KS.IDX because absent files count as removed, which makes writing the index
  // the first step to fail.
  ReadOnlyFileSystem files(memory, "C:\\");
  WorkDirectory work;
  Status status = OpenWorkDirectory(files, "C:\\CDROM\\", &work);
  EXPECT_EQ(status.message(), "Work file C:\\CDROM\\KS.IDX: Read-only file system");
}

}  // namespace
}  // namespace kinspan
