// The probes on the host's own file system, through the DOS path resolver.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/real_file_system.h"
#include "store/probes.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

class HostProbesTest : public ::testing::Test {
 protected:
  // Only drive C is mapped, to the temporary directory, which is why the cases expect 0 for drive
  // A.
  HostProbesTest() : files(DriveMap{{{'C', root.path()}}, root.path(), ""}) {
    std::filesystem::create_directories(root.prefix() + "Paf/Data");
    std::filesystem::create_directories(root.prefix() + ".hidden");
    Touch("Paf/Data/name2.dat");
    Touch(".secret");
    Touch("readonly.txt");
    chmod((root.prefix() + "readonly.txt").c_str(), 0444);
  }
  void Touch(const std::string& relative) { std::ofstream(root.prefix() + relative) << "x"; }

  // Must stay declared before files: members are constructed in this order, and the constructor of
  // files reads root.path().
  TempDir root;
  RealFileSystem files;
};

TEST_F(HostProbesTest, AnswersThroughTheResolver) {
  struct Case {
    const char* path;
    std::int16_t directory;
    std::int16_t file;
  };
  // The names on disk are in mixed or lower case while most of these paths are in capitals, so a
  // yes also shows that the resolver found the entry regardless of case.
  const Case cases[] = {
      {"\\", -1, 0},
      {"C:\\", -1, 0},
      {"c:X", -1, 0},
      {"A:\\", 0, 0},
      {"A:\\PAF", 0, 0},
      {"C:\\PAF\\DATA\\", -1, 0},
      {"C:\\PAF\\DATA\\NAME2.DAT", 0, -1},
      {"C:\\PAF\\DATA\\N*.DAT", 0, -1},
      {"C:\\PAF\\D?TA", -1, 0},
      {"PAF\\DATA\\NAME2.DAT", 0, -1},
      // Hidden and read-only entries count.
      {"C:\\.HIDDEN", -1, 0},
      {"C:\\.SECRET", 0, -1},
      {"C:\\READONLY.TXT", 0, -1},
      {"C:\\NOPE\\NAME2.DAT", 0, 0},
      {"C:\\NOPE\\*.DAT", 0, 0},
  };
  // Each path goes to both probes, so a directory must also be denied as a file and the reverse.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(DirectoryExists(files, c.path), c.directory);
    EXPECT_EQ(FileExists(files, c.path), c.file);
  }
}

TEST_F(HostProbesTest, UnreadableDirectoryAnswersNoQuietly) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  std::filesystem::create_directories(root.prefix() + "locked");
  Touch("locked/name2.dat");
  chmod((root.prefix() + "locked").c_str(), 0);
  // Looking at the directory itself needs access to its parent, not to it, so it is still found.
  // The two searches below fail inside it, the plain name at Stat and the wildcard at the listing.
  EXPECT_EQ(DirectoryExists(files, "C:\\LOCKED"), -1);
  EXPECT_EQ(FileExists(files, "C:\\LOCKED\\NAME2.DAT"), 0);
  EXPECT_EQ(FileExists(files, "C:\\LOCKED\\*.DAT"), 0);
  // With mode 0 the entry inside could not be deleted. The checks above are EXPECT, not ASSERT, so
  // this line is reached even when one fails.
  chmod((root.prefix() + "locked").c_str(), 0755);
}

}  // namespace
}  // namespace kinspan
