#include "host/faulty_file_system.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"

namespace kinspan {
namespace {

// A small job with streams: copies A.DAT to B.DAT line by line, then
// renames it; any failure stops it and is handed back.
Status CopyJob(FileSystem& files) {
  std::unique_ptr<InputFile> in;
  std::unique_ptr<OutputFile> out;
  if (Status s = files.OpenForReading("A.DAT", &in); !s.ok()) return s;
  if (Status s = files.OpenForWriting("B.TMP", &out); !s.ok()) return s;
  std::string line;
  bool atEnd = false;
  for (;;) {
    if (Status s = in->ReadLine(&line, &atEnd); !s.ok()) return s;
    if (atEnd) break;
    if (Status s = out->Write(line + "\r\n"); !s.ok()) return s;
  }
  if (Status s = out->Close(); !s.ok()) return s;
  if (files.Stat("B.TMP") != EntryKind::File) return Status::Failure("B.TMP: not there");
  return files.Rename("B.TMP", "B.DAT");
}

TEST(FaultyFileSystemTest, EachOperationFailsInTurnUntilARunMeetsNone) {
  int n = 1;
  for (;; ++n) {
    MemoryFileSystem memory;
    memory.Put("A.DAT", "1\n2\n");
    FaultyFileSystem files(memory, n);
    Status status = CopyJob(files);
    if (!files.faulted()) {
      EXPECT_TRUE(status.ok()) << status.message();
      EXPECT_EQ(memory.Get("B.DAT"), "1\r\n2\r\n");
      break;
    }
    EXPECT_FALSE(status.ok()) << n;  // a failed Stat answers None, not a message
    EXPECT_FALSE(memory.Exists("B.DAT")) << n;
  }
  // open, open, 3 reads, 2 writes, close, stat, rename, and the clean run.
  EXPECT_EQ(n, 11);
}

TEST(FaultyFileSystemTest, NamesTheOperationAndCanKeepFailing) {
  MemoryFileSystem memory;
  FaultyFileSystem files(memory, 2, /*persistent=*/true);
  EXPECT_TRUE(files.WriteFile("X.DAT", "x").ok());
  EXPECT_EQ(files.AppendFile("X.DAT", "y").message(), "X.DAT: injected fault (operation 2)");
  EXPECT_EQ(files.Stat("X.DAT"), EntryKind::None);
  EXPECT_EQ(memory.Get("X.DAT"), "x");
  EXPECT_EQ(files.operations(), 3);
  EXPECT_FALSE(FaultyFileSystem::IsInjected(memory.Remove("NONE.DAT")));
}

TEST(FaultyFileSystemTest, NeverFailsAtZero) {
  MemoryFileSystem memory;
  memory.Put("A.DAT", "1\n");
  FaultyFileSystem files(memory, 0);
  EXPECT_TRUE(CopyJob(files).ok());
  EXPECT_FALSE(files.faulted());
  EXPECT_EQ(files.operations(), 8);
}

}  // namespace
}  // namespace kinspan
