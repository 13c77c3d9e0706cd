/*
 * Checks how a name is taken for a GEDCOM file or a database directory, when a reopened file is
 * read again, and how warnings are worded. The files live in memory, and their access log shows
 * what was opened or written, which the returned Database cannot tell. Tests that reopen compare
 * the form pointers: the same form means that nothing was parsed again.
 */
#include "shell/named_database.h"

#include <gtest/gtest.h>

#include <string>

#include "host/memory_file_system.h"
#include "tests/support/damaged_databases.h"

namespace kinspan {
namespace {

const std::string kGedcom = "C:\\IN\\TINY.GED";

// Two people and their marriage; Ann's birth date cannot be read.
constexpr char kTiny[] =
    "0 HEAD\r\n1 CHAR ASCII\r\n"
    "0 @I1@ INDI\r\n1 NAME Ann /Ash/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE SPRING 1850\r\n"
    "1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Bob /Oak/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n"
    "0 TRLR\r\n";

// Goes from the RIN to the individual's record and from the surname stored there to its text, so
// it also shows that the form answers both lookups.
std::string SurnameOf(const Database& database, std::int32_t rin) {
  return std::string(database.form->Name(database.form->Individual(rin).surname));
}

TEST(NamedDatabaseTest, AFileIsReadAsAGedcomFileAndADirectoryAsPafFiles) {
  MemoryFileSystem files;
  files.Put(kGedcom, kTiny);
  AshFamily().WriteTo(files, "C:\\PAF\\");
  // Drops the writes made by the setup above, so that the check at the end sees only what opening
  // did.
  files.ClearAccessLog();

  WarningLog warnings;
  Result<Database> gedcom = OpenNamedDatabase(files, kGedcom, &warnings);
  ASSERT_TRUE(gedcom.ok()) << gedcom.status().message();
  EXPECT_EQ(gedcom.value().gedcomFile, kGedcom);
  EXPECT_EQ(gedcom.value().directory, "C:\\IN\\");  // where report files and KINSPN.CFG go
  EXPECT_EQ(gedcom.value().individualCount, 2);
  EXPECT_EQ(gedcom.value().marriageCount, 1);
  // RIN 2 is Bob, the second INDI record of the file.
  EXPECT_EQ(SurnameOf(gedcom.value(), 2), "Oak");
  EXPECT_EQ(warnings.Count(WarningKind::UnreadableDate), 1);

  // With and without the final separator, the directory must come out the same.
  for (const char* directory : {"C:\\PAF", "C:\\PAF\\"}) {
    Result<Database> paf = OpenNamedDatabase(files, directory, &warnings);
    ASSERT_TRUE(paf.ok()) << directory << ": " << paf.status().message();
    EXPECT_EQ(paf.value().gedcomFile, "");
    EXPECT_EQ(paf.value().directory, "C:\\PAF\\");
    EXPECT_EQ(paf.value().individualCount, kAshPeople);
    // The log still held the GEDCOM file's warning before the first pass, so zero shows that
    // opening emptied it.
    EXPECT_EQ(warnings.Total(), 0);
  }
  // Nothing is written beside the GEDCOM file, or anywhere.
  for (const FileAccessEntry& entry : files.AccessLog()) {
    EXPECT_NE(entry.access, FileAccess::kWrite) << entry.path;
  }
}

TEST(NamedDatabaseTest, AFileThatIsNoGedcomFileIsRefusedWithItsName) {
  MemoryFileSystem files;
  // A HEAD record on the second line is not enough.
  files.Put("C:\\IN\\NOTES.TXT", "Dear diary\r\n0 HEAD\r\n");
  WarningLog warnings;
  Result<Database> notes = OpenNamedDatabase(files, "C:\\IN\\NOTES.TXT", &warnings);
  ASSERT_FALSE(notes.ok());
  EXPECT_EQ(notes.status().message(),
            "C:\\IN\\NOTES.TXT is not a GEDCOM file: it does not begin with a HEAD record");
  // A name that is not there is looked for as a directory, as before.
  Result<Database> missing = OpenNamedDatabase(files, "C:\\IN\\GONE.GED", &warnings);
  ASSERT_FALSE(missing.ok());
  // No regular file has this name, so it goes the way of a directory and gets a final separator,
  // which the message shows.
  EXPECT_EQ(missing.status().message(), "C:\\IN\\GONE.GED\\ is not a directory");
}

// Reopened, an unchanged GEDCOM file is the form already read, the file
// only looked at; a changed one is read again, and one gone fails.
TEST(NamedDatabaseTest, ReopeningReadsTheFileAgainOnlyWhenItChanged) {
  MemoryFileSystem files;
  files.Put(kGedcom, kTiny);
  WarningLog warnings;
  Result<Database> opened = OpenNamedDatabase(files, kGedcom, &warnings);
  ASSERT_TRUE(opened.ok());

  // From here on the log holds only what reopening does.
  files.ClearAccessLog();
  Result<Database> same = ReopenNamedDatabase(files, opened.value(), &warnings);
  ASSERT_TRUE(same.ok());
  EXPECT_EQ(same.value().form, opened.value().form);
  // Looking at the file's identity does not count as opening it.
  EXPECT_EQ(files.CountAccesses(FileAccess::kOpen, kGedcom), 0);
  // The database layer alone takes the unchanged file too.
  Result<Database> reused = ReopenDatabase(files, opened.value());
  ASSERT_TRUE(reused.ok());
  EXPECT_EQ(reused.value().form, opened.value().form);

  std::string changed = kTiny;
  // The new surname is as long as the old one, so the size of the file stays the same and cannot
  // be what gives the change away.
  changed.replace(changed.find("Oak"), 3, "Elm");
  ASSERT_TRUE(files.WriteFile(kGedcom, changed).ok());
  Result<Database> again = ReopenNamedDatabase(files, opened.value(), &warnings);
  ASSERT_TRUE(again.ok()) << again.status().message();
  // The database opened first keeps its own form; the second read made another.
  EXPECT_NE(again.value().form, opened.value().form);
  EXPECT_EQ(SurnameOf(again.value(), 2), "Elm");
  EXPECT_EQ(again.value().gedcomFile, kGedcom);
  // ReopenDatabase never reads the directory's PAF files in its place.
  Result<Database> refused = ReopenDatabase(files, opened.value());
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.status().message(), kGedcom + " has changed since it was read");

  ASSERT_TRUE(files.Remove(kGedcom).ok());
  // Reopens the latest state, so that the failure comes from the missing file and not from the
  // earlier change.
  EXPECT_FALSE(ReopenNamedDatabase(files, again.value(), &warnings).ok());
}

TEST(NamedDatabaseTest, TheDirectoryOfAFile) {
  // The first entry spells out std::pair, which lets the others be plain braces. They cover both
  // separators, a blank in a directory name, a drive without a separator and a bare name.
  for (auto [path, directory] : {std::pair{"samples/family.ged", "samples/"},
                                 {"/tmp/a b/x.ged", "/tmp/a b/"},
                                 {"C:\\PAF\\FAMILY.GED", "C:\\PAF\\"},
                                 {"A:FAMILY.GED", "A:"},
                                 {"family.ged", ""}}) {
    EXPECT_EQ(DirectoryOfFile(path), directory) << path;
  }
}

TEST(NamedDatabaseTest, WarningsAreCountedOrListed) {
  WarningLog none;
  // Even the verbose report is empty without warnings: there is no heading with a count of 0.
  EXPECT_EQ(WarningsReport("f.ged", none, true), "");
  EXPECT_EQ(WarningsLine(none), "");

  WarningLog one;
  one.Add(WarningKind::UnreadableDate, 7, "unreadable date \"SPRING 1850\"");
  EXPECT_EQ(WarningsReport("f.ged", one, false), "f.ged: 1 warning (--verbose lists them)\n");
  EXPECT_EQ(WarningsLine(one),
            "The GEDCOM file gave 1 warning: kinspan --list --verbose FILE lists them");

  // A copy with one more warning, so the count goes from "1 warning" to "2 warnings".
  WarningLog two = one;
  two.Add(WarningKind::CutText, 9, "text cut to 17 bytes: \"Wolverhampton, Staffordshire\"");
  const std::string listed = WarningsReport("f.ged", two, true);
  EXPECT_TRUE(listed.starts_with("f.ged: 2 warnings:\n")) << listed;
  EXPECT_NE(listed.find("  line 7: unreadable date \"SPRING 1850\"\n"), std::string::npos)
      << listed;
  EXPECT_NE(listed.find("  line 9: text cut"), std::string::npos) << listed;
}

}  // namespace
}  // namespace kinspan
