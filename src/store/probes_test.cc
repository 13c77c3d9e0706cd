/*
 * Checks the probes and the name pattern test against file systems held in memory. A fixture
 * builds a small tree on drive C, and a table puts each form of name to both probes. Two derived
 * file systems then fail on purpose, one by throwing and one by refusing to list, to show that
 * failures come out as 0. The last table tries MatchesNamePattern directly, without a file system.
 */
#include "store/probes.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/memory_file_system.h"

namespace kinspan {
namespace {

using namespace std::string_literals;

// DATA holds files and a directory, so "*.*" there answers yes to both probes, while EMPTY gives a
// wildcard nothing to match. README has no extension, for the DOS reading of ".*".
class ProbesTest : public ::testing::Test {
 protected:
  ProbesTest() {
    files.Put("C:\\PAF\\DATA\\NAME2.DAT", "");
    files.Put("C:\\PAF\\DATA\\INDIV2.DAT", "");
    files.Put("C:\\PAF\\DATA\\README", "");
    EXPECT_TRUE(files.MakeDirectory("C:\\PAF\\DATA\\BACKUP").ok());
    EXPECT_TRUE(files.MakeDirectory("C:\\PAF\\EMPTY").ok());
    files.Put("C:\\ROOTFILE.TXT", "");
  }
  MemoryFileSystem files;
};

struct ProbeCase {
  // A std::string rather than a char pointer, so that the cases with trailing NULs keep them; a
  // pointer would end the text at the first one.
  std::string path;
  std::int16_t directory;  // DirectoryExists
  std::int16_t file;       // FileExists
};

TEST_F(ProbesTest, AnswersForEachFormOfName) {
  // A row can pass through several steps: "C:\PAF\DATA\B*\" loses its final backslash, splits into
  // the parent and "B*", and then matches BACKUP, which counts for DirectoryExists only.
  const ProbeCase cases[] = {
      {"", 0, 0},
      // Drive roots: only DirectoryExists knows them; FileExists searches.
      {"\\", -1, 0},
      {"C:\\", -1, 0},
      {"c:\\", -1, 0},
      {"C:X", -1, 0},
      {"A:\\", 0, 0},
      {"Q:\\PAF", 0, 0},
      // Directories, with or without their final backslash.
      {"C:\\PAF\\DATA", -1, 0},
      {"C:\\PAF\\DATA\\", -1, 0},
      {"c:\\paf\\data", -1, 0},
      {"C:/PAF/DATA/", -1, 0},
      {"\\PAF\\DATA", -1, 0},
      {"PAF\\DATA", -1, 0},
      // Only one backslash is dropped.
      {"C:\\PAF\\DATA\\\\", 0, 0},
      // Trailing NULs are ignored.
      {"C:\\PAF\\DATA\0\0"s, -1, 0},
      {"C:\\PAF\\DATA\\NAME2.DAT\0"s, 0, -1},
      // Files.
      {"C:\\PAF\\DATA\\NAME2.DAT", 0, -1},
      {"c:\\paf\\data\\name2.dat", 0, -1},
      {"C:\\PAF\\DATA\\README", 0, -1},
      {"C:ROOTFILE.TXT", 0, -1},
      {"ROOTFILE.TXT", 0, -1},
      {"C:\\PAF\\DATA\\MARR2.DAT", 0, 0},
      // Missing directories on the way: no, and quietly.
      {"C:\\NOPE\\NAME2.DAT", 0, 0},
      {"C:\\NOPE\\*.DAT", 0, 0},
      {"C:\\PAF\\DATA\\NAME2.DAT\\X", 0, 0},
      // Wildcards in the last component, matched regardless of case.
      {"C:\\PAF\\DATA\\N*.DAT", 0, -1},
      {"C:\\PAF\\DATA\\n?me2.*", 0, -1},
      {"C:\\PAF\\DATA\\X*.DAT", 0, 0},
      {"C:\\PAF\\DATA\\*.*", -1, -1},
      {"C:\\PAF\\DATA\\B*", -1, 0},
      {"C:\\PAF\\DATA\\B*\\", -1, 0},
      {"C:\\PAF\\D?TA", -1, 0},
      {"C:\\PAF\\EMPTY\\*", 0, 0},
      {"C:\\PAF\\*", -1, 0},
      {"C:\\*.TXT", 0, -1},
  };
  for (const ProbeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.path << '"');
    EXPECT_EQ(DirectoryExists(files, c.path), c.directory);
    EXPECT_EQ(FileExists(files, c.path), c.file);
  }
}

TEST_F(ProbesTest, DriveRootsFollowTheDrives) {
  EXPECT_EQ(DirectoryExists(files, "A:\\"), 0);
  // Two characters are not the root form, so this goes to the search, where nothing is left after
  // the colon. The answer would be 0 with the drive present too.
  EXPECT_EQ(DirectoryExists(files, "A:"), 0);
  files.AddDrive('A');
  EXPECT_EQ(DirectoryExists(files, "A:\\"), -1);
  EXPECT_EQ(DirectoryExists(files, "a:\\"), -1);
  // The third character is not looked at, so this ? is no wildcard and the question is about drive
  // A alone.
  EXPECT_EQ(DirectoryExists(files, "a:?"), -1);
}

// The probes trim a copy of the name, so the backslash they ignore stays in the caller's string.
TEST_F(ProbesTest, TheCallersTextIsNotChanged) {
  std::string path = "C:\\PAF\\DATA\\";
  EXPECT_EQ(DirectoryExists(files, path), -1);
  EXPECT_EQ(path, "C:\\PAF\\DATA\\");
}

// A file system that fails in the worst way: the probes still answer 0.
class ThrowingFileSystem : public MemoryFileSystem {
 public:
  // Both calls throw because the probes use one or the other: Stat for roots and plain names,
  // ListDirectory for wildcards.
  EntryKind Stat(const std::string&) override { throw std::runtime_error("device fault"); }
  Status ListDirectory(const std::string&, std::vector<DirectoryEntry>*) override {
    throw std::runtime_error("device fault");
  }
};

TEST(ProbesFailureTest, NoExceptionEscapes) {
  ThrowingFileSystem files;
  // For the two roots FileExists answers 0 before it reaches the file system, since trimming
  // leaves no last component. The other calls do run into the exception.
  for (const char* path : {"\\", "C:\\", "C:\\PAF", "C:\\PAF\\*.DAT"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(DirectoryExists(files, path), 0);
    EXPECT_EQ(FileExists(files, path), 0);
  }
}

// A listing that fails, as an unreadable directory does.
class UnlistableFileSystem : public MemoryFileSystem {
 public:
  Status ListDirectory(const std::string& path, std::vector<DirectoryEntry>*) override {
    return Status::Failure(path + ": Permission denied");
  }
};

// The same file is asked for twice. The wildcard needs the listing and gets 0; the plain name
// needs only Stat, which still works, and gets -1.
TEST(ProbesFailureTest, FailingSearchAnswersNo) {
  UnlistableFileSystem files;
  files.Put("C:\\PAF\\NAME2.DAT", "");
  EXPECT_EQ(FileExists(files, "C:\\PAF\\N*.DAT"), 0);
  EXPECT_EQ(FileExists(files, "C:\\PAF\\NAME2.DAT"), -1);
}

TEST(NamePatternTest, DosWildcards) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  };
  // "a*b?" against "ABBB" needs the backtrack: with the star empty, b and ? use up the second and
  // third letters and one is left over. The star then takes the second letter, and b and ? match
  // the last two.
  const Case cases[] = {
      {"N*.DAT", "name2.dat", true},
      {"N*.DAT", "NAME2.DA", false},
      {"?AME", "NAME", true},
      {"?AME", "AME", false},
      {"*", "anything.txt", true},
      {"*", "", true},
      {"*.*", "README", true},
      {"NAME2.*", "NAME2", true},
      {"NAME2.*", "NAME2.DAT", true},
      {"NAME2.*", "NAME21", false},
      {"*X", "*AX", true},
      {"A*B*C", "AXXBYYC", true},
      {"A*B", "AXBC", false},
      {"a*b?", "ABBB", true},
      {"K?.IDX", "KS.IDX", true},
      {"", "", true},
      {"", "A", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pattern << " ~ " << c.name);
    EXPECT_EQ(MatchesNamePattern(c.pattern, c.name), c.matches);
  }
}

}  // namespace
}  // namespace kinspan
