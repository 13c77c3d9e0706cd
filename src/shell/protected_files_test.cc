/*
 * Checks which report paths are refused and with what message, first on an in-memory file system
 * with DOS spellings, then on the host with real links. Refusal covers the common case of a name
 * inside the database directory; the host test calls CheckReportFile itself because its paths
 * start elsewhere.
 */
#include "shell/protected_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/memory_file_system.h"
#include "host/real_file_system.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

namespace fs = std::filesystem;

// What CheckReportFile says of `name` in the database directory: "" when
// the report may go there.
std::string Refusal(FileSystem& files, const std::string& dir, const std::string& name) {
  // The typed name is also the shown name, so the expected message repeats its spelling.
  Status status = CheckReportFile(files, dir + name, name, DatabaseDirectoryFiles(dir));
  return status.ok() ? "" : status.message();
}

TEST(ProtectedFilesTest, TheProgramsFilesAreRefusedByAnySpelling) {
  MemoryFileSystem files;
  for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
    files.Put(std::string("C:\\DB\\") + name, "database");
  }
  // A file that is already there is no reason to refuse: PRINT.DAT may be overwritten.
  files.Put("C:\\DB\\PRINT.DAT", "an old report");
  struct Case {
    std::string name;
    std::string refusal;  // "" for a report file that is allowed
  };
  const std::string tail = ": not a report file.";
  for (const Case& c : std::vector<Case>{
           {"NAME2.DAT", "NAME2.DAT is a file of the database" + tail},
           {"indiv2.dat", "indiv2.dat is a file of the database" + tail},
           {".\\Marr2.Dat", ".\\Marr2.Dat is a file of the database" + tail},
           {"..\\DB\\NAME2.DAT", "..\\DB\\NAME2.DAT is a file of the database" + tail},
           {"kinspn.cfg", "kinspn.cfg is the printer settings file" + tail},  // not there yet
           // Names of files Kinspan no longer writes there.
           {"PARENTS.DAT", ""},
           {"Ks.Idx", ""},
           {"KS.LCK", ""},
           {"PRINT.DAT", ""},
           {"NAME2.DA", ""},
           {"SUB\\NAME2.DAT", ""},
       }) {
    EXPECT_EQ(Refusal(files, "C:\\DB\\", c.name), c.refusal) << c.name;
  }
}

// The inode must follow the file through a rename, and a new file under the old name must get
// another one. Otherwise ONE and TWO would still match by device and inode.
TEST(ProtectedFilesTest, ARenamedFileIsStillTheSameFile) {
  MemoryFileSystem files;
  files.Put("C:\\A\\ONE", "x");
  FileIdentity before;
  ASSERT_TRUE(files.Identify("c:\\a\\one", &before).ok());
  ASSERT_TRUE(files.Rename("C:\\A\\ONE", "C:\\A\\TWO").ok());
  FileIdentity after;
  ASSERT_TRUE(files.Identify("C:\\A\\TWO", &after).ok());
  EXPECT_TRUE(after.exists);
  EXPECT_EQ(after.inode, before.inode);
  files.Put("C:\\A\\ONE", "new");
  // Starts as true, so the false below can only come from the call.
  bool same = true;
  ASSERT_TRUE(SameFile(files, "C:\\A\\ONE", "C:\\A\\TWO", &same).ok());
  EXPECT_FALSE(same);
}

// On the host: links lead to the file they name, and the directory of a
// file not made yet is compared with its links resolved.
TEST(ProtectedFilesTest, LinksOnTheHostAreCaught) {
  TempDir temp;
  const std::string db = temp.prefix() + "db";
  fs::create_directory(db);
  // Made in lower case while the guarded list has upper case, so finding them also depends on the
  // name lookup ignoring case.
  std::ofstream(db + "/name2.dat") << "names";
  std::ofstream(db + "/indiv2.dat") << "people";
  std::ofstream(db + "/marr2.dat") << "marriages";
  fs::create_symlink(db + "/name2.dat", temp.prefix() + "to-names");
  // A hard link has a directory entry and name of its own, so only device and inode can give it
  // away.
  ASSERT_EQ(link((db + "/indiv2.dat").c_str(), (temp.prefix() + "hard").c_str()), 0);
  fs::create_directory_symlink(db, temp.prefix() + "alias");
  // Drive C is the host's root, and relative paths such as "to-names" start from the temporary
  // directory.
  DriveMap drives;
  drives.drives = {{'C', "/"}};
  drives.workingDirectory = temp.path();
  RealFileSystem files(drives);
  const std::string dir = db + "/";
  // Built from the direct path only; the alias cases match once their directory is resolved to the
  // same one.
  const std::vector<ProtectedFile> guarded = DatabaseDirectoryFiles(dir);
  struct Case {
    std::string path;
    bool refused;
  };
  for (const Case& c : std::vector<Case>{
           {dir + "NAME2.DAT", true},
           {"db/./Name2.dat", true},
           {"to-names", true},
           {"hard", true},
           {"alias/MARR2.DAT", true},
           {"alias/kinspn.cfg", true},  // not made yet
           {"alias/REPORT.TXT", false},
           {"db/PRINT.DAT", false},
       }) {
    Status status = CheckReportFile(files, c.path, c.path, guarded);
    EXPECT_EQ(!status.ok(), c.refused) << c.path << ": " << status.message();
  }
  Status linked = CheckReportFile(files, "to-names", "to-names", guarded);
  EXPECT_EQ(linked.message(),
            "to-names is NAME2.DAT, a file of the database: not a report file.");
}

}  // namespace
}  // namespace kinspan
