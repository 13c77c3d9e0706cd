// What every FileSystem promises, held against the host's and the
// in-memory one alike, so that tests run on memory mean the same on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/memory_file_system.h"
#include "host/real_file_system.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

// Drive D: is a fresh directory on the host, also the working directory.
struct OnTheHost {
  OnTheHost() : files(Drives()) {}
  // Runs while files is being constructed, so it may use only dir, which is complete by then.
  DriveMap Drives() const {
    DriveMap drives;
    drives.drives = {{'D', dir.path()}};
    drives.workingDirectory = dir.path();
    return drives;
  }

  // Must stay declared before files: members are built in this order, and the constructor of files
  // needs the path of dir. They are destroyed in reverse, so the file system goes before its
  // directory.
  TempDir dir;
  RealFileSystem files;
};

// Offers the same drive letter as the host version, so that one set of paths serves both.
struct InMemory {
  InMemory() { files.AddDrive('D'); }

  MemoryFileSystem files;
};

// Each test gets a new fixture and with it an empty drive D:. Host supplies a member named files,
// and the tests reach it only as a FileSystem, so nothing particular to one implementation can
// slip into them. Since the base class depends on a template parameter, test bodies must write
// this-> before its members.
template <typename Host>
class FileSystemContractTest : public ::testing::Test {
 protected:
  FileSystem& files() { return host_.files; }

  // A failure comes back as its message in parentheses, so that a comparison that does not hold
  // prints the reason.
  std::string Read(const std::string& path) {
    std::string contents;
    Status status = files().ReadFile(path, &contents);
    return status.ok() ? contents : "(" + status.message() + ")";
  }
  // The names in a directory, sorted, directories marked with a final "\".
  std::vector<std::string> Names(const std::string& path) {
    std::vector<DirectoryEntry> entries;
    EXPECT_TRUE(files().ListDirectory(path, &entries).ok()) << path;
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const DirectoryEntry& entry : entries) {
      names.push_back(entry.name + (entry.isDirectory ? "\\" : ""));
    }
    // The order of a listing is left to the host, so it has to be sorted before it can be
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }
  std::vector<std::string> Lines(const std::string& path) {
    std::unique_ptr<InputFile> in;
    EXPECT_TRUE(files().OpenForReading(path, &in).ok()) << path;
    std::vector<std::string> lines;
    // A failed EXPECT does not leave the helper, so a file that did not open must be caught before
    // it is read.
    if (in == nullptr) return lines;
    std::string line;
    bool atEnd = false;
    while (in->ReadLine(&line, &atEnd).ok() && !atEnd) lines.push_back(line);
    return lines;
  }
  // The inode means something only for an existing file, hence the check of exists before it is
  // returned.
  std::uint64_t Inode(const std::string& path) {
    FileIdentity identity;
    EXPECT_TRUE(files().Identify(path, &identity).ok()) << path;
    EXPECT_TRUE(identity.exists) << path;
    return identity.inode;
  }

  Host host_;
};

using Implementations = ::testing::Types<OnTheHost, InMemory>;
// Every TYPED_TEST below is instantiated once for each type in the list; another implementation
// joins by being added there.
TYPED_TEST_SUITE(FileSystemContractTest, Implementations);

TYPED_TEST(FileSystemContractTest, CreatesReplacesAndAppends) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.WriteFile("D:\\KINSPN.CFG", "old contents that are longer").ok());
  // Shorter than what it replaces, so that a write that failed to truncate would leave a visible
  // tail.
  ASSERT_TRUE(files.WriteFile("D:\\KINSPN.CFG", "new").ok());
  EXPECT_EQ(this->Read("D:\\KINSPN.CFG"), "new");
  ASSERT_TRUE(files.AppendFile("D:\\KINSPN.CFG", "er").ok());
  // Appending to a name that is not there has to create it.
  ASSERT_TRUE(files.AppendFile("D:\\PRINT.DAT", "made").ok());
  EXPECT_EQ(this->Read("D:\\KINSPN.CFG"), "newer");
  EXPECT_EQ(this->Read("D:\\PRINT.DAT"), "made");

  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(files.OpenForWriting("D:\\PRINT.DAT", &out).ok());
  EXPECT_EQ(this->Read("D:\\PRINT.DAT"), "");  // emptied at once
  ASSERT_TRUE(out->Write(" 1 \r\n 2 \r\n").ok());
  ASSERT_TRUE(out->Close().ok());
  // A closed file stays usable as an object but refuses bytes.
  EXPECT_FALSE(out->Write("late").ok());
  // Adds LF lines to the CR LF ones, then an empty line and a last line with no line end. Reading
  // must give five lines, with the spaces around 1 and 2 kept and no sixth, empty line.
  ASSERT_TRUE(files.AppendFile("D:\\print.dat", "3\n\nlast").ok());
  EXPECT_EQ(this->Lines("D:\\PRINT.DAT"),
            (std::vector<std::string>{" 1 ", " 2 ", "3", "", "last"}));
  EXPECT_EQ(this->Names("D:\\"), (std::vector<std::string>{"KINSPN.CFG", "PRINT.DAT"}));
}

// A file opened for appending keeps what it held and takes every write at
// its end, whatever else is appended meanwhile; one not there is made.
TYPED_TEST(FileSystemContractTest, OpenForAppendingWritesAtTheEnd) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.WriteFile("D:\\PRINT.DAT", "old\r\n").ok());
  std::unique_ptr<OutputFile> out;
  ASSERT_TRUE(files.OpenForAppending("D:\\print.dat", &out).ok());
  // Read before the first write: opening alone must not empty the file.
  EXPECT_EQ(this->Read("D:\\PRINT.DAT"), "old\r\n");
  ASSERT_TRUE(out->Write("title\r\n").ok());
  ASSERT_TRUE(out->Write("line\r\n").ok());
  ASSERT_TRUE(out->Close().ok());
  EXPECT_EQ(this->Read("D:\\PRINT.DAT"), "old\r\ntitle\r\nline\r\n");

  std::unique_ptr<OutputFile> made;
  ASSERT_TRUE(files.OpenForAppending("D:\\NEW.TXT", &made).ok());
  // The file is there from the open on, before anything is written.
  EXPECT_EQ(files.Stat("D:\\NEW.TXT"), EntryKind::File);
  ASSERT_TRUE(made->Write("x").ok());
  ASSERT_TRUE(made->Close().ok());
  EXPECT_EQ(this->Read("D:\\NEW.TXT"), "x");
  // The file is created when needed, but not the directory it would be in.
  EXPECT_EQ(files.OpenForAppending("D:\\NOPE\\X", &made).message(),
            "D:\\NOPE\\X: No such file or directory");
}

TYPED_TEST(FileSystemContractTest, ReadsBytesAtAnOffset) {
  ASSERT_TRUE(this->files().WriteFile("D:\\INDIV2.DAT", "0123456789").ok());
  struct Case {
    std::uint64_t offset;
    std::size_t length;
    const char* bytes;
  };
  // Of ten bytes, offset 4 with length 3 gives bytes 4 to 6; offset 8 asks for ten and gets the
  // two that are left; offset 10 is exactly the end and 50 lies beyond it, and both succeed with
  // nothing.
  for (const Case& c : {Case{4, 3, "456"}, Case{8, 10, "89"}, Case{10, 1, ""}, Case{50, 10, ""}}) {
    // Filled beforehand, so that a read that yields nothing must be seen to clear it.
    std::string bytes = "stale";
    ASSERT_TRUE(this->files().ReadAt("D:\\indiv2.dat", c.offset, c.length, &bytes).ok());
    EXPECT_EQ(bytes, c.bytes) << c.offset;
  }
  std::string bytes = "stale";
  EXPECT_EQ(this->files().ReadAt("D:\\MARR2.DAT", 0, 1, &bytes).message(),
            "D:\\MARR2.DAT: No such file or directory");
  // A failed read clears the output as well.
  EXPECT_EQ(bytes, "");
}

// A file renamed over another takes its place under the name that was
// there, and is still the same file.
TYPED_TEST(FileSystemContractTest, RenameReplacesTheTarget) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.WriteFile("D:\\Parents.dat", "old").ok());
  ASSERT_TRUE(files.WriteFile("D:\\PARENTS.$$$", "new").ok());
  // Taken before the rename, to show below that the file itself moved rather than its contents
  // being copied.
  const std::uint64_t moved = this->Inode("D:\\PARENTS.$$$");
  ASSERT_TRUE(files.Rename("D:\\parents.$$$", "D:\\PARENTS.DAT").ok());
  EXPECT_EQ(this->Read("D:\\PARENTS.DAT"), "new");
  EXPECT_EQ(files.Stat("D:\\PARENTS.$$$"), EntryKind::None);
  EXPECT_EQ(this->Inode("D:\\PARENTS.DAT"), moved);
  // The entry keeps the spelling of the replaced target, "Parents.dat", although the rename asked
  // for "PARENTS.DAT".
  EXPECT_EQ(this->Names("D:\\"), (std::vector<std::string>{"Parents.dat"}));

  // With no entry to replace, the new name is spelled as given.
  ASSERT_TRUE(files.Rename("D:\\PARENTS.DAT", "D:\\CHILDREN.DAT").ok());
  EXPECT_EQ(this->Names("D:\\"), (std::vector<std::string>{"CHILDREN.DAT"}));
}

TYPED_TEST(FileSystemContractTest, MakesListsAndRemoves) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.MakeDirectory("D:\\Paf").ok());
  // The parent is found as "Paf" in spite of the case used here, and must not be made a second
  // time.
  ASSERT_TRUE(files.MakeDirectory("D:\\PAF\\Out").ok());
  ASSERT_TRUE(files.WriteFile("D:\\PAF\\Name2.dat", "x").ok());
  EXPECT_EQ(this->Names("D:\\paf\\"), (std::vector<std::string>{"Name2.dat", "Out\\"}));
  EXPECT_EQ(this->Names("D:\\"), (std::vector<std::string>{"Paf\\"}));

  // The directory is emptied first, because removing one that still has entries fails.
  ASSERT_TRUE(files.Remove("D:\\PAF\\NAME2.DAT").ok());
  ASSERT_TRUE(files.RemoveDirectory("D:\\paf\\out").ok());
  EXPECT_EQ(this->Names("D:\\PAF"), std::vector<std::string>{});
  ASSERT_TRUE(files.RemoveDirectory("D:\\PAF").ok());
  EXPECT_EQ(files.Stat("D:\\PAF"), EntryKind::None);
}

// A name finds the entry whose name differs only in letter case, and an
// existing entry keeps its spelling when it is written under another.
TYPED_TEST(FileSystemContractTest, NamesMatchRegardlessOfLetterCase) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.MakeDirectory("D:\\paf").ok());
  ASSERT_TRUE(files.MakeDirectory("D:\\paf\\data").ok());
  ASSERT_TRUE(files.WriteFile("D:\\paf\\data\\name2.dat", "names").ok());
  EXPECT_EQ(this->Read("D:\\PAF\\DATA\\NAME2.DAT"), "names");
  // Also covers forward slashes and a small drive letter.
  EXPECT_EQ(files.Stat("d:/Paf/Data/Name2.Dat"), EntryKind::File);
  EXPECT_EQ(files.Stat("D:\\PAF\\DATA\\"), EntryKind::Directory);
  EXPECT_EQ(files.Stat("D:\\PAF\\DATA\\INDIV2.DAT"), EntryKind::None);
  EXPECT_EQ(files.Stat("D:\\"), EntryKind::Directory);
  // No drive A: was set up in either host, so even its root names nothing.
  EXPECT_EQ(files.Stat("A:\\"), EntryKind::None);

  // Must reach the existing file: a second entry under the new spelling would show up in the
  // listing below.
  ASSERT_TRUE(files.WriteFile("D:\\PAF\\DATA\\NAME2.DAT", "again").ok());
  ASSERT_TRUE(files.AppendFile("D:\\Paf\\Data\\Name2.Dat", "!").ok());
  EXPECT_EQ(this->Read("D:\\paf\\data\\name2.dat"), "again!");
  EXPECT_EQ(this->Names("D:\\PAF\\DATA"), (std::vector<std::string>{"name2.dat"}));
}

// A file opened to replace another keeps the old one whole under its name
// until Close puts the new one there in one step; dropped, refused or
// unable to start, it leaves the name as it was and nothing beside it.
TYPED_TEST(FileSystemContractTest, OpenReplacingShowsNothingUntilClose) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.WriteFile("D:\\R.TXT", "old").ok());
  // Refuses whatever it is shown, so a Close that gets this far must fail at the check.
  const WriteCheck refusing = [](const FileIdentity&) { return Status::Failure("refused"); };
  std::unique_ptr<OutputFile> file;
  ASSERT_TRUE(files.OpenReplacing("D:\\r.txt", {}, &file).ok());
  ASSERT_TRUE(file->Write("new ").ok());
  // Large, so that an implementation with a smaller buffer has to pass bytes on before Close; the
  // old contents must still be what a reader sees.
  ASSERT_TRUE(file->Write(std::string(100000, 'x')).ok());
  EXPECT_EQ(this->Read("D:\\R.TXT"), "old");
  ASSERT_TRUE(file->Close().ok());
  EXPECT_EQ(this->Read("D:\\R.TXT"), "new " + std::string(100000, 'x'));
  // The name used beside the path must be gone after the rename.
  EXPECT_EQ(this->Names("D:\\"), (std::vector<std::string>{"R.TXT"}));

  // The first round, with the empty check, never calls Close and drops a half-written file; the
  // second calls Close and is refused. Both must end in the same state.
  for (const WriteCheck& check : {WriteCheck{}, refusing}) {
    ASSERT_TRUE(files.OpenReplacing("D:\\R.TXT", check, &file).ok());
    ASSERT_TRUE(file->Write("half").ok());
    // True only when the std::function holds something to call.
    if (check) {
      EXPECT_EQ(file->Close().message(), "refused");
    }
    file.reset();  // dropped, or closed and refused
    EXPECT_EQ(this->Read("D:\\R.TXT"), "new " + std::string(100000, 'x'));
    EXPECT_EQ(this->Names("D:\\"), (std::vector<std::string>{"R.TXT"}));
  }
  // The message names the path asked for, not the new file that could not be made beside it.
  EXPECT_EQ(files.OpenReplacing("D:\\NOPE\\R.TXT", {}, &file).message(),
            "D:\\NOPE\\R.TXT: No such file or directory");
  ASSERT_TRUE(files.MakeDirectory("D:\\DIR").ok());
  EXPECT_EQ(files.OpenReplacing("D:\\DIR", {}, &file).message(), "D:\\DIR: Is a directory");
  // Neither of the two failed opens may leave a file behind.
  EXPECT_EQ(this->Names("D:\\"), (std::vector<std::string>{"DIR\\", "R.TXT"}));
}

TYPED_TEST(FileSystemContractTest, ErrorsNameThePathAsGivenWithTheReason) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.WriteFile("D:\\FILE.TXT", "x").ok());
  ASSERT_TRUE(files.MakeDirectory("D:\\DIR").ok());
  ASSERT_TRUE(files.WriteFile("D:\\DIR\\INNER", "x").ok());
  std::string contents;
  std::vector<DirectoryEntry> entries;
  struct Case {
    Status status;
    const char* message;
  };
  // The calls run while the array is built, in the order written, and the loop only compares what
  // they returned. Each is meant to fail and to leave the tree as it is, so that the cases do not
  // affect one another.
  const Case cases[] = {
      {files.ReadFile("D:\\NOPE\\NAME2.DAT", &contents),
       "D:\\NOPE\\NAME2.DAT: No such file or directory"},
      {files.ReadFile("D:\\DIR", &contents), "D:\\DIR: Is a directory"},
      {files.WriteFile("D:\\FILE.TXT\\X", "x"), "D:\\FILE.TXT\\X: Not a directory"},
      {files.AppendFile("D:\\NOPE\\X", "x"), "D:\\NOPE\\X: No such file or directory"},
      {files.MakeDirectory("D:\\DIR"), "D:\\DIR: File exists"},
      {files.RemoveDirectory("D:\\DIR"), "D:\\DIR: Directory not empty"},
      {files.Rename("D:\\NONE", "D:\\OTHER"), "D:\\NONE: No such file or directory"},
      {files.Remove("D:\\NONE"), "D:\\NONE: No such file or directory"},
      {files.ListDirectory("D:\\NONE", &entries), "D:\\NONE: No such file or directory"},
      {files.ReadAt("D:\\DIR\\NONE", 0, 21, &contents), "D:\\DIR\\NONE: No such file or directory"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.status.message(), c.message);
    // Callers tell a missing file from a failed read by the code alone.
    EXPECT_EQ(c.status.IsNotFound(),
              std::string_view(c.message).ends_with("No such file or directory"))
        << c.message;
  }
  EXPECT_EQ(files.Stat("D:\\NOPE\\X"), EntryKind::None);
  // The failed write beneath FILE.TXT must not have touched the file itself.
  EXPECT_EQ(this->Read("D:\\FILE.TXT"), "x");
}

// Two paths name one file when their identities agree; a file not there
// yet is known by its directory and name.
TYPED_TEST(FileSystemContractTest, IdentifyTellsWhetherTwoPathsAreOneFile) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.MakeDirectory("D:\\DB").ok());
  ASSERT_TRUE(files.WriteFile("D:\\DB\\NAME2.DAT", "x").ok());
  ASSERT_TRUE(files.WriteFile("D:\\DB\\INDIV2.DAT", "y").ok());
  FileIdentity name;
  FileIdentity sameName;
  FileIdentity other;
  FileIdentity missing;
  ASSERT_TRUE(files.Identify("D:\\DB\\NAME2.DAT", &name).ok());
  // Goes up and down again through ".." and changes the letter case, yet must arrive at the same
  // device and inode.
  ASSERT_TRUE(files.Identify("d:\\db\\..\\Db\\name2.dat", &sameName).ok());
  ASSERT_TRUE(files.Identify("D:\\DB\\INDIV2.DAT", &other).ok());
  ASSERT_TRUE(files.Identify("D:\\DB\\REPORT.TXT", &missing).ok());
  EXPECT_TRUE(name.exists && sameName.exists && other.exists);
  EXPECT_EQ(name.device, sameName.device);
  EXPECT_EQ(name.inode, sameName.inode);
  // Two files in one directory share a device, so the inode is what must tell them apart.
  EXPECT_NE(name.inode, other.inode);
  EXPECT_FALSE(missing.exists);
  // A missing file has no inode to compare; its directory must take the same form as that of an
  // existing neighbour for the two to be matched.
  EXPECT_EQ(missing.directory, name.directory);
  // Folded before comparing, so that the test does not depend on the letter case in which the name
  // comes back.
  EXPECT_EQ(FoldCase(missing.name), "REPORT.TXT");
}

// Size and time of the last write: the same at every look while nobody
// writes, a new size after a write that adds to it.
TYPED_TEST(FileSystemContractTest, IdentifyGivesSizeAndLastWrite) {
  FileSystem& files = this->files();
  ASSERT_TRUE(files.WriteFile("D:\\NAME2.DAT", "abc").ok());
  FileIdentity first;
  FileIdentity again;
  FileIdentity grown;
  ASSERT_TRUE(files.Identify("D:\\NAME2.DAT", &first).ok());
  ASSERT_TRUE(files.Identify("d:\\name2.dat", &again).ok());
  // Two bytes are added to three, so the size must be 5 at the next look.
  ASSERT_TRUE(files.AppendFile("D:\\NAME2.DAT", "de").ok());
  ASSERT_TRUE(files.Identify("D:\\NAME2.DAT", &grown).ok());
  EXPECT_EQ(first.size, 3u);
  // Zero is the default of the field and would mean that nobody filled it in.
  EXPECT_NE(first.modified, 0);
  EXPECT_EQ(again.size, first.size);
  EXPECT_EQ(again.modified, first.modified);
  EXPECT_EQ(grown.size, 5u);
  // Not strictly greater: two writes close together may get the same time from the host's clock.
  EXPECT_GE(grown.modified, first.modified);
}

}  // namespace
}  // namespace kinspan
