/*
 * Checks the umask reading against the real mask of the process and against sample status texts,
 * and checks the mode of a file written through RealFileSystem. The mask belongs to the whole
 * process, so the tests that set it keep the old value to put back.
 */
#include "host/umask.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/real_file_system.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

TEST(UmaskTest, ReadsTheMaskWithoutChangingIt) {
  const mode_t before = umask(027);
  EXPECT_EQ(CurrentUmask(), 027u);
  // umask returns the mask it replaces, so this one call both checks and restores.
  EXPECT_EQ(umask(before), 027u);  // still in force after the read
}

TEST(UmaskTest, ANewFileGetsTheModeTheMaskLeaves) {
  TempDir dir;
  DriveMap drives;
  drives.drives['C'] = dir.prefix();
  RealFileSystem files(drives);
  const mode_t before = umask(027);
  ASSERT_TRUE(files.WriteFile("C:\\KINSPN.CFG", "new").ok());
  umask(before);
  struct stat st;
  ASSERT_EQ(stat((dir.prefix() + "KINSPN.CFG").c_str(), &st), 0);
  // 0666 with the bits of 027 taken away leaves 0640.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A malformed mask gives no value, not a shortened one: 0028 is not read as 2, and 01000 is over
// the limit of 0777.
TEST(UmaskTest, TheUmaskLineOfProcStatus) {
  struct Case {
    const char* status;
    std::optional<mode_t> mask;
  } cases[] = {
      {"Name:\tkinspan\nUmask:\t0022\nState:\tR (running)\n", 022},
      {"Umask:\t0777\n", 0777},
      {"Umask:\t0\n", 0},
      {"Name:\tkinspan\nUmask:\t0027", 027},  // no final line end
      {"Name:\tkinspan\nState:\tR\n", std::nullopt},
      {"Umask:\t\n", std::nullopt},
      {"Umask:\t0028\n", std::nullopt},
      {"Umask:\t01000\n", std::nullopt},
      {"XUmask:\t0022\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(UmaskFromProcStatus(c.status), c.mask) << c.status;
}

}  // namespace
}  // namespace kinspan
