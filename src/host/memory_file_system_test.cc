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
}

TEST(MemoryFileSystemTest, FilesNeedAnExistingDirectory) {
  MemoryFileSystem files;
  EXPECT_FALSE(files.WriteFile("C:\\NOPE\\X.DAT", "x").ok());
  EXPECT_TRUE(files.MakeDirectory("C:\\NOPE").ok());
  EXPECT_TRUE(files.WriteFile("C:\\NOPE\\X.DAT", "x").ok());
  EXPECT_FALSE(files.RemoveDirectory("C:\\NOPE").ok());
}

TEST(MemoryFileSystemTest, StreamsAppendRenameAndListing) {
  MemoryFileSystem files;
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(files.OpenForWriting("CHILDREN.DAT", &out).ok());
  ASSERT_TRUE(out->Write(" 1 \r\n 2 \r\n").ok());
  ASSERT_TRUE(out->Close().ok());
  ASSERT_TRUE(files.AppendFile("children.dat", "3\n").ok());
  ASSERT_TRUE(files.Rename("CHILDREN.DAT", "PARENTS.DAT").ok());
  EXPECT_FALSE(files.Exists("CHILDREN.DAT"));

  std::unique_ptr<InputFile> in;
  ASSERT_TRUE(files.OpenForReading("PARENTS.DAT", &in).ok());
  std::string line;
  bool atEnd = false;
  std::vector<std::string> lines;
  while (in->ReadLine(&line, &atEnd).ok() && !atEnd) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{" 1 ", " 2 ", "3"}));

  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(files.ListDirectory("C:\\", &entries).ok());
  EXPECT_EQ(entries, (std::vector<DirectoryEntry>{{"PARENTS.DAT", false}}));
}

TEST(MemoryFileSystemTest, ReadAtPastTheEndGivesFewerBytes) {
  MemoryFileSystem files;
  files.Put("A.DAT", "abcdef");
  std::string bytes;
  ASSERT_TRUE(files.ReadAt("A.DAT", 4, 10, &bytes).ok());
  EXPECT_EQ(bytes, "ef");
  ASSERT_TRUE(files.ReadAt("A.DAT", 40, 10, &bytes).ok());
  EXPECT_EQ(bytes, "");
  EXPECT_FALSE(files.ReadAt("B.DAT", 0, 1, &bytes).ok());
}

}  // namespace
}  // namespace kinspan
