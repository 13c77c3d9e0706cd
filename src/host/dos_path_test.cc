/*
 * Checks how DOS paths land on host directories, using made-up drives and no real files. A table
 * of path pairs covers the choice of base and the handling of names; separate tests look at the
 * parts of MappedPath, the failures, the environment lookup and case folding. Most tests start
 * from TestDrives and change the one setting they are about.
 */
#include "host/dos_path.h"

#include <gtest/gtest.h>

#include <map>

namespace kinspan {
namespace {

// Working and home directory differ, so a result shows which base was taken. D: ends in a slash
// and C: is nothing but one, which makes a doubled separator in Join show up.
DriveMap TestDrives() {
  DriveMap drives;
  drives.drives = {{'C', "/"}, {'D', "/mnt/dos/"}};
  drives.workingDirectory = "/home/ann";
  drives.home = "/home/bob";
  return drives;
}

TEST(DosPathTest, MapsDrivesRootsAndRelativePaths) {
  struct Case {
    const char* dos;
    const char* host;
  };
  // Traced for "D:\A\..\..\B": A is added, the first ".." removes it, the second finds nothing and
  // is dropped because a drive was given, and B ends up right under /mnt/dos/.
  const Case cases[] = {
      {"C:\\PAF\\DATA\\NAME2.DAT", "/PAF/DATA/NAME2.DAT"},
      {"c:/paf/data/", "/paf/data/"},
      {"\\PAF\\NAME2.DAT", "/PAF/NAME2.DAT"},  // the current drive, C:
      {"C:\\", "/"},
      {"\\", "/"},
      {"C:", "/"},
      {"D:\\X.DAT", "/mnt/dos/X.DAT"},
      {"d:PAF", "/mnt/dos/PAF"},  // no current directory on D: but its root
      {"D:\\", "/mnt/dos/"},
      {"PRINT.DAT", "/home/ann/PRINT.DAT"},
      {"PAF\\\\DATA\\.\\KS.IDX", "/home/ann/PAF/DATA/KS.IDX"},
      {"PAF\\..\\X", "/home/ann/X"},
      {"..\\X", "/home/ann/../X"},  // a relative path may climb, as on the host
      {"C:\\..\\..\\ETC", "/ETC"},  // but not above a drive's root
      {"D:\\A\\..\\..\\B", "/mnt/dos/B"},
      {"", "/home/ann"},
      {"1:X", "/home/ann/1:X"},                            // not a drive letter
      {"Jos\x82\\NAME2.DAT", "/home/ann/José/NAME2.DAT"},  // typed, in CP437
      {"José\\NAME2.DAT", "/home/ann/José/NAME2.DAT"},     // from the command line
      {"~/paf/NAME2.DAT", "/home/bob/paf/NAME2.DAT"},
      {"~\\PAF\\", "/home/bob/PAF/"},
      {"~", "/home/bob"},
      {"~/../ann", "/home/bob/../ann"},
      {"~ann/x", "/home/ann/~ann/x"},  // no other user's home: a name
      {"PAF\\~\\X", "/home/ann/PAF/~/X"},
      {"C:~/X", "/~/X"},
  };
  for (const Case& c : cases) {
    MappedPath mapped;
    ASSERT_TRUE(MapDosPath(c.dos, TestDrives(), &mapped).ok()) << c.dos;
    EXPECT_EQ(mapped.Join(), c.host) << c.dos;
  }
}

TEST(DosPathTest, KeepsTheBaseApartFromTheNames) {
  MappedPath mapped;
  ASSERT_TRUE(MapDosPath("D:\\PAF\\DATA\\", TestDrives(), &mapped).ok());
  EXPECT_EQ(mapped.base, "/mnt/dos/");
  EXPECT_EQ(mapped.components, (std::vector<std::string>{"PAF", "DATA"}));
  EXPECT_TRUE(mapped.trailingSeparator);
  // Other spellings replace only the names. The base and the final slash still come from the
  // mapped path, and D:'s own slash isn't doubled.
  EXPECT_EQ(mapped.Join({"paf", "data"}), "/mnt/dos/paf/data/");
}

TEST(DosPathTest, AWorkingDirectoryOfDotGivesPlainRelativePaths) {
  DriveMap drives = TestDrives();
  drives.workingDirectory = ".";
  MappedPath mapped;
  ASSERT_TRUE(MapDosPath("DATA\\PRINT.DAT", drives, &mapped).ok());
  EXPECT_EQ(mapped.Join(), "DATA/PRINT.DAT");
}

TEST(DosPathTest, RefusesMissingDrivesAndNulBytes) {
  MappedPath mapped;
  Status status = MapDosPath("A:\\NAME2.DAT", TestDrives(), &mapped);
  EXPECT_EQ(status.message(), "A:\\NAME2.DAT: no drive A: (KINSPAN_DRIVE_A is not set)");
  // The letter is made upper case before the lookup, and a drive with no path after it still needs
  // a directory.
  EXPECT_FALSE(MapDosPath("e:", TestDrives(), &mapped).ok());
  // The length of 11 counts the NUL and the X; without it the string would end at "NAME2.DAT" and
  // map without an error.
  EXPECT_FALSE(MapDosPath(std::string("NAME2.DAT\0X", 11), TestDrives(), &mapped).ok());
  DriveMap homeless = TestDrives();
  homeless.home.clear();
  EXPECT_EQ(MapDosPath("~/X", homeless, &mapped).message(),
            "~/X: no home directory (HOME is not set)");
}

TEST(DosPathTest, DrivesComeFromTheEnvironment) {
  std::map<std::string, std::string> environment = {
      {"KINSPAN_DRIVE_D", "/srv/paf"}, {"KINSPAN_DRIVE_E", ""}, {"PATH", "/bin"}};
  // The pointer leads into the map's own string, which stays in place while FromEnvironment copies
  // it.
  auto lookup = [&](const char* name) -> const char* {
    auto it = environment.find(name);
    return it == environment.end() ? nullptr : it->second.c_str();
  };
  DriveMap drives = DriveMap::FromEnvironment(lookup);
  // E: is set but empty and so is left out, while C:, which isn't set, falls back to "/".
  EXPECT_EQ(drives.drives, (std::map<char, std::string>{{'C', "/"}, {'D', "/srv/paf"}}));

  EXPECT_EQ(drives.home, "");

  // The lookup holds the map by reference, so the next calls see these entries.
  environment["KINSPAN_DRIVE_C"] = "/home/ann/dos";
  environment["HOME"] = "/home/ann";
  EXPECT_EQ(DriveMap::FromEnvironment(lookup).drives['C'], "/home/ann/dos");
  EXPECT_EQ(DriveMap::FromEnvironment(lookup).home, "/home/ann");
}

TEST(DosPathTest, FoldsOnlyTheLettersAToZ) {
  EXPECT_EQ(FoldCase("name2.dat"), "NAME2.DAT");
  // The two UTF-8 bytes of "é" lie outside a to z and pass through unchanged.
  EXPECT_EQ(FoldCase("José"), "JOSé");
}

}  // namespace
}  // namespace kinspan
