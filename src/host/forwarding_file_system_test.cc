/*
 * Exercises a wrapper that passes file operations on to another file system, with in-memory file
 * systems behind it whose state can be read directly. Three small subclasses each replace one
 * hook: a single operation, the check made before an operation, and the choice of target by path.
 * The tests work through the wrapper, then look behind it to see whether the effect arrived, was
 * held back or went to the right target.
 */
#include "host/forwarding_file_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "host/memory_file_system.h"

namespace kinspan {
namespace {

// A wrapper that overrides one operation, as the counting ones do; the
// rest must still reach the inner file system.
class OpensOnly : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // Counts the calls that pass through the override, which shows that the result came by way of
  // this class.
  int reads = 0;
  Status ReadFile(const std::string& path, std::string* contents) override {
    ++reads;
    return ForwardingFileSystem::ReadFile(path, contents);
  }
};

TEST(ForwardingFileSystemTest, EveryOperationReachesTheInnerFileSystem) {
  MemoryFileSystem memory;
  OpensOnly files(memory);
  ASSERT_TRUE(files.MakeDirectory("C:\\DB").ok());
  ASSERT_TRUE(files.WriteFile("C:\\DB\\A.DAT", "ab").ok());
  ASSERT_TRUE(files.AppendFile("C:\\DB\\A.DAT", "cd").ok());
  std::string bytes;
  // Offset 1 and length 2 of "abcd" give "bc", so one check covers the append landing after the
  // write and both numbers being passed on in order.
  ASSERT_TRUE(files.ReadAt("C:\\DB\\A.DAT", 1, 2, &bytes).ok());
  EXPECT_EQ(bytes, "bc");
  ASSERT_TRUE(files.ReadFile("C:\\DB\\A.DAT", &bytes).ok());
  EXPECT_EQ(bytes, "abcd");
  EXPECT_EQ(files.reads, 1);
  ASSERT_TRUE(files.Rename("C:\\DB\\A.DAT", "C:\\DB\\B.DAT").ok());
  EXPECT_EQ(memory.Get("C:\\DB\\B.DAT"), "abcd");
  EXPECT_EQ(files.Stat("C:\\DB\\B.DAT"), EntryKind::File);
  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(files.ListDirectory("C:\\DB", &entries).ok());
  EXPECT_EQ(entries, (std::vector<DirectoryEntry>{{"B.DAT", false}}));
  // The inode comes from an id the entry keeps across the rename, so equal values mean that both
  // calls found the same entry.
  FileIdentity through;
  FileIdentity direct;
  ASSERT_TRUE(files.Identify("C:\\DB\\B.DAT", &through).ok());
  ASSERT_TRUE(memory.Identify("C:\\DB\\B.DAT", &direct).ok());
  EXPECT_EQ(through.inode, direct.inode);
  // The file has to go first: the inner file system refuses to remove a directory that still holds
  // something.
  ASSERT_TRUE(files.Remove("C:\\DB\\B.DAT").ok());
  ASSERT_TRUE(files.RemoveDirectory("C:\\DB").ok());
  EXPECT_EQ(memory.Stat("C:\\DB"), EntryKind::None);
}

// Refuses everything, as a disk that stays full.
class Refusing : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::vector<std::string> paths;

 protected:
  // The path is noted before the failure is returned, so a test can see that the hook was asked
  // even though nothing was done.
  Status BeforeEach(const std::string& path) override {
    paths.push_back(path);
    return Status::Failure(path + ": refused");
  }
};

TEST(ForwardingFileSystemTest, ARefusedOperationDoesNothingAndClearsItsOutputs) {
  MemoryFileSystem memory;
  memory.Put("C:\\A.DAT", "abc");
  Refusing files(memory);
  // The outputs start out filled, so the checks below cannot pass merely because nothing was ever
  // put there.
  std::string text = "stale";
  std::vector<DirectoryEntry> entries{{"stale", false}};
  FileIdentity identity;
  identity.exists = true;
  std::unique_ptr<OutputFile> out;
  // `run` makes the call, and `cleared` then looks at what it left: an emptied output or an
  // untouched inner file.
  struct Case {
    const char* what;
    std::function<Status()> run;
    std::function<bool()> cleared;
  };
  const std::vector<Case> cases = {
      {"ReadAt", [&] { return files.ReadAt("C:\\A.DAT", 0, 1, &text); },
       [&] { return text.empty(); }},
      {"ReadFile",
       [&] {
         // The ReadAt case before this one has emptied `text`; without filling it again this check
         // would prove nothing.
         text = "stale";
         return files.ReadFile("C:\\A.DAT", &text);
       },
       [&] { return text.empty(); }},
      {"WriteFile", [&] { return files.WriteFile("C:\\A.DAT", "new"); },
       [&] { return memory.Get("C:\\A.DAT") == "abc"; }},
      {"OpenForWriting", [&] { return files.OpenForWriting("C:\\A.DAT", &out); },
       [&] { return out == nullptr && memory.Get("C:\\A.DAT") == "abc"; }},
      {"Rename", [&] { return files.Rename("C:\\A.DAT", "C:\\B.DAT"); },
       [&] { return memory.Exists("C:\\A.DAT"); }},
      {"Remove", [&] { return files.Remove("C:\\A.DAT"); },
       [&] { return memory.Exists("C:\\A.DAT"); }},
      {"Identify", [&] { return files.Identify("C:\\A.DAT", &identity); },
       [&] { return !identity.exists; }},
      {"ListDirectory", [&] { return files.ListDirectory("C:\\", &entries); },
       [&] { return entries.empty(); }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.run().ok()) << c.what;
    EXPECT_TRUE(c.cleared()) << c.what;
  }
  // Stat returns no Status that could carry the refusal, so it answers None although the file is
  // still there; the last noted path shows that the hook was asked.
  EXPECT_EQ(files.Stat("C:\\A.DAT"), EntryKind::None);
  EXPECT_EQ(files.paths.back(), "C:\\A.DAT");
}

// Sends the paths on drive B: to a second file system.
class DriveB : public ForwardingFileSystem {
 public:
  DriveB(FileSystem& inner, FileSystem& b) : ForwardingFileSystem(inner), b_(b) {}

 protected:
  // rfind from position 0 can match only at the start, so this is a prefix test. It is case
  // sensitive: a path starting "b:" goes to the inner file system.
  FileSystem& Route(const std::string& path) override {
    return path.rfind("B:", 0) == 0 ? b_ : inner();
  }

 private:
  // Held by reference, so the second file system must outlive this object.
  FileSystem& b_;
};

TEST(ForwardingFileSystemTest, RouteSendsEachOperationByItsPath) {
  MemoryFileSystem c;
  MemoryFileSystem b;
  // A new memory file system has drive C alone; without this the write to B: would fail with
  // ENOENT.
  b.AddDrive('B');
  DriveB files(c, b);
  ASSERT_TRUE(files.WriteFile("B:\\X.DAT", "x").ok());
  ASSERT_TRUE(files.WriteFile("C:\\Y.DAT", "y").ok());
  EXPECT_TRUE(b.Exists("B:\\X.DAT"));
  EXPECT_FALSE(c.Exists("B:\\X.DAT"));
  EXPECT_TRUE(c.Exists("C:\\Y.DAT"));
  ASSERT_TRUE(files.Rename("B:\\X.DAT", "B:\\Z.DAT").ok());  // by its source
  EXPECT_TRUE(b.Exists("B:\\Z.DAT"));
}

}  // namespace
}  // namespace kinspan
