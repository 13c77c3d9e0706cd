#include "host/memory_file_system.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(MemoryFileSystemTest, NamesMatchRegardlessOfCaseAndSeparator) {
  MemoryFileSystem files;
  files.Put("C:\\paf\\data\\name2.dat", "x");
  EXPECT_EQ(files.Stat("C:\\PAF\\DATA\\NAME2.DAT"), EntryKind::File);
  EXPECT_EQ(files.Stat("c:/paf/data/"), EntryKind::Directory);
  EXPECT_EQ(files.Stat("C:\\"), EntryKind::Directory);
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
  EXPECT_FALSE(files.RemoveDirectory("C:\\NOPE").ok());
}

}  // namespace
}  // namespace kinspan
