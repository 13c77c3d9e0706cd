// Headless runs on a GEDCOM file named in place of a database directory.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "host/clock.h"
#include "host/memory_file_system.h"
#include "shell/headless.h"

namespace kinspan {
namespace {

const std::string kGedcom = "C:\\IN\\TINY.GED";

// Ann's birth date cannot be read, and Bob's FAMS names no family.
constexpr char kTiny[] =
    "0 HEAD\r\n1 CHAR ASCII\r\n"
    "0 @I1@ INDI\r\n1 NAME Ann /Ash/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE SPRING 1850\r\n"
    "1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Bob /Oak/\r\n1 SEX M\r\n1 FAMS @F1@\r\n1 FAMS @F9@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n"
    "0 TRLR\r\n";

struct GedcomFixture {
  GedcomFixture() { files.Put(kGedcom, kTiny); }

  int Run(const std::vector<std::string>& args) {
    out.str("");
    err.str("");
    return RunHeadless(args, files, clock, out, err);
  }

  MemoryFileSystem files;
  FixedClock clock{CalendarDate{11, 2, 2024}};
  std::ostringstream out;
  std::ostringstream err;
};

TEST(HeadlessGedcomTest, WarningsAreCountedOnOneLineOrListed) {
  GedcomFixture f;
  EXPECT_EQ(f.Run({"--rin", "2", kGedcom}), 0);
  EXPECT_NE(f.out.str().find("Relatives of Bob OAK"), std::string::npos) << f.out.str();
  EXPECT_EQ(f.err.str(), "kinspan: " + kGedcom + ": 2 warnings (--verbose lists them)\n");

  EXPECT_EQ(f.Run({"--list", "--verbose", kGedcom}), 0);
  const std::string listed = f.err.str();
  EXPECT_TRUE(listed.starts_with("kinspan: " + kGedcom + ": 2 warnings:\n")) << listed;
  EXPECT_NE(listed.find("  line 7: "), std::string::npos) << listed;
  EXPECT_NE(listed.find("@F9@"), std::string::npos) << listed;
  EXPECT_NE(f.out.str().find("Bob"), std::string::npos);
  // Nothing is written beside the file.
  for (const FileAccessEntry& entry : f.files.AccessLog()) {
    EXPECT_NE(entry.access, FileAccess::kWrite) << entry.path;
  }
}

// The GEDCOM file is one of the files no report may replace, under any
// name that leads to it; the printer settings file beside it is another.
TEST(HeadlessGedcomTest, TheGedcomFileIsNeverTheOutput) {
  GedcomFixture f;
  for (auto [output, why] : {std::pair{kGedcom, " is the GEDCOM file of the database"},
                             {"c:\\in\\.\\tiny.ged", " is the GEDCOM file of the database"},
                             {"C:\\IN\\KINSPN.CFG", " is the printer settings file"}}) {
    EXPECT_EQ(f.Run({"--rin", "1", "--output", output, kGedcom}), 2) << output;
    const std::string err = f.err.str();
    EXPECT_TRUE(
        err.ends_with("kinspan: --output " + std::string(output) + why + ": not a report file.\n"))
        << err;
    EXPECT_EQ(f.out.str(), "");
  }
  EXPECT_EQ(f.files.Get(kGedcom), kTiny);
  // A report file beside it is fine.
  EXPECT_EQ(f.Run({"--rin", "1", "--output", "C:\\IN\\ANN.TXT", kGedcom}), 0) << f.err.str();
  EXPECT_NE(f.files.Get("C:\\IN\\ANN.TXT").find("Relatives of Ann ASH"), std::string::npos);
}

TEST(HeadlessGedcomTest, AFileThatIsNoGedcomFileIsBadUse) {
  GedcomFixture f;
  f.files.Put("C:\\IN\\NOTES.TXT", "notes\r\n");
  EXPECT_EQ(f.Run({"--rin", "1", "C:\\IN\\NOTES.TXT"}), 2);
  EXPECT_EQ(f.err.str(),
            "kinspan: C:\\IN\\NOTES.TXT is not a GEDCOM file: it does not begin with a HEAD "
            "record\n");
}

}  // namespace
}  // namespace kinspan
