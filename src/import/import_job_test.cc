/*
 * Runs whole imports on an in-memory file system and judges them by what the database's own
 * readers return, by the messages and by a listing of what is left behind. The fixture gives each
 * of its tests a fresh file system with a GEDCOM file already in place. The two later suites build
 * their own, one to make operations fail, the other to stage a half-done import. They share the
 * paths and the sample family, so a change to the sample shifts the counts, record numbers and
 * texts expected further down.
 */
#include "import/import_job.h"

#include <gtest/gtest.h>

#include "database/database_snapshot.h"
#include "database/dates.h"
#include "database/readers.h"
#include "database/record_count.h"
#include "host/faulty_file_system.h"
#include "host/memory_file_system.h"

namespace kinspan {
namespace {

// There is no @I3@, so RIN 3 becomes a deleted record. The byte E8 is ANSEL's umlaut, which comes
// before its letter, so Otto's surname is Müller and a different text from Jan's Muller. It has a
// literal of its own because a raw string would not read \xE8 as an escape.
const char kGedcom[] = R"(0 HEAD
1 CHAR ANSEL
0 @I1@ INDI
1 NAME Otto /M)"
                       "\xE8"
                       R"(uller/
1 SEX M
1 BIRT
2 DATE 12 JAN 1850
2 PLAC Coldbrook, Harlow County, Vermont
1 FAMS @F1@
0 @I2@ INDI
1 NAME Ida /Lark/
1 SEX F
1 FAMS @F1@
0 @I4@ INDI
1 NAME Jan /Muller/
1 FAMC @F1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
1 CHIL @I4@
0 TRLR
)";

// Without a trailing separator: the job adds "/" and the tests a backslash, so the tests rely on
// the memory file system taking both alike.
const std::string kDir = "C:\\DB";
const std::string kGed = "C:\\IN\\FAMILY.GED";

class ImportJobTest : public ::testing::Test {
 protected:
  ImportJobTest() { files.Put(kGed, kGedcom); }

  // The braces fill the first member of ImportOptions, which is `force`; a member put before it
  // would take the value instead.
  ImportReport Run(bool force = false) { return ImportGedcomFile(files, kGed, kDir, {force}); }

  // Takes two reads, since the individual's record holds only the number of the surname's text.
  std::string Surname(int rin) {
    return ReadName(files, kDir + "\\", ReadIndividual(files, kDir + "\\", rin).surname);
  }

  // Every file and directory under C:\, for checking that nothing was left.
  std::vector<std::string> Tree(const std::string& path = "C:\\") {
    std::vector<DirectoryEntry> entries;
    std::vector<std::string> names;
    // A path that cannot be listed gives the same empty result as an empty directory.
    if (!files.ListDirectory(path, &entries).ok()) return names;
    for (const DirectoryEntry& entry : entries) {
      // The root already ends in a backslash and deeper paths do not, so this gives C:\DB and then
      // C:\DB\NAME2.DAT, never a doubled separator.
      std::string full = path + (path.back() == '\\' ? "" : "\\") + entry.name;
      names.push_back(full);
      if (entry.isDirectory) {
        // A directory's contents follow it directly, the order the expected lists below are
        // written in.
        for (const std::string& inner : Tree(full)) names.push_back(inner);
      }
    }
    return names;
  }

  MemoryFileSystem files;
};

TEST_F(ImportJobTest, WritesADatabaseTheReadersRead) {
  ImportReport report = Run();
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  const std::string dir = kDir + "\\";
  // Four records for three INDI, because the highest number, @I4@, sets the count and the gap at 3
  // is filled.
  EXPECT_EQ(ReadRecordCount(files, dir, "INDIV2.DAT").value_or(-1), 4);
  EXPECT_EQ(ReadRecordCount(files, dir, "MARR2.DAT").value_or(-1), 1);
  EXPECT_EQ(Surname(1), "M\x81ller");
  EXPECT_EQ(ReadIndividual(files, dir, 3).sex, 'D');
  IndividualRecord otto = ReadIndividual(files, dir, 1);
  EXPECT_EQ(YearText(otto.birthDate), "1850");
  EXPECT_EQ(ReadName(files, dir, otto.birthPlace[1]), "Harlow County");
  EXPECT_EQ(otto.firstMarriage, 1);
  MarriageRecord marriage = ReadMarriage(files, dir, 1);
  EXPECT_EQ(marriage.husband, 1);
  EXPECT_EQ(marriage.wife, 2);
  EXPECT_EQ(marriage.firstChild, 4);
  EXPECT_EQ(ReadIndividual(files, dir, 4).parentsMarriage, 1);
  // The lookup is in capitals and the stored text is "Lark", so this also checks that the written
  // names can be searched without regard to case.
  EXPECT_EQ(LookUpName(files, dir, "LARK"), ReadIndividual(files, dir, 2).surname);
  // Nothing but the database and the GEDCOM file.
  EXPECT_EQ(Tree(),
            (std::vector<std::string>{"C:\\DB", "C:\\DB\\INDIV2.DAT", "C:\\DB\\MARR2.DAT",
                                      "C:\\DB\\NAME2.DAT", "C:\\IN", "C:\\IN\\FAMILY.GED"}));

  // 4 records less 3 individuals leaves 1 deleted. The 9 texts are three given names, three
  // surnames and the three parts of the birth place; Müller and Muller count separately.
  std::string summary = FormatImportSummary(report, false);
  EXPECT_NE(summary.find("3 individuals (RINs 1 to 4, 1 deleted), 1 marriage, 9 texts"),
            std::string::npos)
      << summary;
}

// Bytes quoted from the file cannot reach the terminal as control codes.
TEST_F(ImportJobTest, VerboseWarningsShowControlBytesEscaped) {
  files.Put(kGed,
            "0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NAME Ann /Smith/\n"
            "1 BIRT\n2 DATE \x1b]0;owned\x07\n1 FAMC @F\x1b[2J@\n0 TRLR\n");
  ImportReport report = Run();
  ASSERT_TRUE(report.status.ok()) << report.status.message();
  std::string summary = FormatImportSummary(report, true);
  EXPECT_NE(summary.find("line 6: unreadable date \"\\x1b]0;owned\\x07\" left out"),
            std::string::npos)
      << summary;
  EXPECT_NE(summary.find("line 7: FAMC @F\\x1b[2J@: no such FAM"), std::string::npos) << summary;
  EXPECT_EQ(summary.find('\x1b'), std::string::npos) << summary;
}

TEST_F(ImportJobTest, AnExistingDatabaseIsReplacedOnlyWithForce) {
  // The lower-case name must be taken for NAME2.DAT: if it were a separate file, it would survive
  // the replacement and the tree would have eight entries, not seven.
  files.Put(kDir + "\\name2.dat", "old names");
  files.Put(kDir + "\\INDIV2.DAT", "old people");
  files.Put(kDir + "\\KINSPN.CFG", "settings");
  ImportReport refused = Run();
  EXPECT_FALSE(refused.status.ok());
  EXPECT_NE(refused.status.message().find("--force"), std::string::npos)
      << refused.status.message();
  EXPECT_EQ(files.Get(kDir + "\\INDIV2.DAT"), "old people");
  EXPECT_FALSE(files.Exists(kDir + "\\MARR2.DAT"));

  // The old database has no MARR2.DAT, so this also covers a file that is moved in with nothing to
  // set aside.
  ImportReport replaced = Run(true);
  ASSERT_TRUE(replaced.status.ok()) << replaced.status.message();
  EXPECT_EQ(Surname(2), "Lark");
  EXPECT_EQ(files.Get(kDir + "\\KINSPN.CFG"), "settings");
  EXPECT_EQ(Tree().size(), 7u);  // DB, its four files, IN and the GEDCOM file
}

TEST_F(ImportJobTest, ErrorsWriteNothing) {
  struct Case {
    std::string gedcom;
    std::string error;
  } cases[] = {
      {"this is no GEDCOM file", "not a GEDCOM file"},
      {[] {
         std::string many = "0 HEAD\n";
         // The loop includes kMaxRecordNumber itself, so it writes 32768 individuals, one more
         // than the limit.
         for (int i = 0; i <= kMaxRecordNumber; ++i) many += "0 INDI\n";
         return many;
       }(),
       "32768 individuals; a database holds at most 32767; "
       "kinspan C:\\IN\\FAMILY.GED opens a file of any size directly"},
  };
  for (const auto& c : cases) {
    files.Put(kGed, c.gedcom);
    ImportReport report = Run();
    EXPECT_FALSE(report.status.ok());
    EXPECT_NE(report.status.message().find(c.error), std::string::npos) << report.status.message();
    EXPECT_EQ(Tree(), (std::vector<std::string>{"C:\\IN", "C:\\IN\\FAMILY.GED"}));
  }
  // A missing file fails the ranged read and then the attempt to read it whole; the error from the
  // latter is the one reported.
  ImportReport missing = ImportGedcomFile(files, "C:\\IN\\NONE.GED", kDir, {});
  EXPECT_FALSE(missing.status.ok());
  EXPECT_NE(missing.status.message().find("NONE.GED"), std::string::npos)
      << missing.status.message();

  files.Put("C:\\FILE", "");
  EXPECT_FALSE(ImportGedcomFile(files, kGed, "C:\\FILE", {}).status.ok());
}

// Every operation of the job fails in turn: the directory then holds the
// old database or the whole new one, and no work directory is left.
TEST(ImportJobFaultTest, AFailureAtAnyStepLeavesTheOldDatabaseOrNone) {
  for (bool replacing : {false, true}) {
    int n = 1;
    // Run n has its nth operation fail. The loop ends at the first n that the import finishes
    // without reaching.
    for (;; ++n) {
      MemoryFileSystem memory;
      memory.Put(kGed, kGedcom);
      if (replacing) {
        for (const char* name : {"NAME2.DAT", "INDIV2.DAT", "MARR2.DAT"}) {
          memory.Put(kDir + "\\" + name, std::string("old ") + name);
        }
      }
      FaultyFileSystem files(memory, n);
      ImportReport report = ImportGedcomFile(files, kGed, kDir, {.force = true});
      // Reads from `memory`, not through `files`, so that the checks can neither meet the fault
      // nor count as operations.
      std::string names = memory.Get(kDir + "\\NAME2.DAT");
      std::string people = memory.Get(kDir + "\\INDIV2.DAT");
      std::string marriages = memory.Get(kDir + "\\MARR2.DAT");
      bool workLeft = memory.Stat(kDir + ".kinspan-import") != EntryKind::None;
      // A run can succeed despite its fault, as when a failed ranged read falls back to reading
      // the file whole.
      if (report.status.ok()) {
        EXPECT_EQ(ReadName(memory, kDir + "\\", ReadIndividual(memory, kDir + "\\", 2).surname),
                  "Lark")
            << n;
        EXPECT_EQ(ReadRecordCount(memory, kDir + "\\", "MARR2.DAT").value_or(-1), 1) << n;
        // A work directory may stay behind after a success, but only if the report's note says so.
        EXPECT_EQ(workLeft, !report.note.empty()) << n;
      } else if (replacing) {
        // Comparing all three files at once catches a mixture of old and new as well as a lost
        // file.
        EXPECT_EQ(names + people + marriages, "old NAME2.DATold INDIV2.DATold MARR2.DAT")
            << n << ": " << report.status.message();
        EXPECT_FALSE(workLeft) << n << ": " << report.status.message();
      } else {
        // The directory did not exist before, so a failed import must also take away the one it
        // made.
        EXPECT_EQ(memory.Stat(kDir), EntryKind::None) << n << ": " << report.status.message();
        EXPECT_FALSE(workLeft) << n << ": " << report.status.message();
      }
      if (!files.faulted()) {
        EXPECT_TRUE(report.status.ok()) << report.status.message();
        break;
      }
    }
    // n ends one past the number of operations that were made to fail, so this demands at least
    // ten and catches a loop that stopped early.
    EXPECT_GT(n, 10) << replacing;
  }
}

// An import stopped between its moves leaves its marker: the directory is
// refused by the reader and by an import without --force; the next
// --force import puts a whole database in and clears what the stopped one
// left, the marker and its work directory.
TEST(UnfinishedImportTest, AnUnfinishedImportIsRefusedUntilTheNextOneFinishesIt) {
  MemoryFileSystem files;
  files.Put(kGed, kGedcom);
  ASSERT_TRUE(ImportGedcomFile(files, kGed, kDir, {}).status.ok());
  // As a stopped import leaves it: one file new, one set aside, the marker.
  files.Put(kDir + ".kinspan-import\\OLD-NAME2.DAT", "old names");
  files.Put(kDir + ".kinspan-import\\INDIV2.DAT", "new people");
  ASSERT_TRUE(files.Remove(kDir + "\\INDIV2.DAT").ok());
  // Only the lines starting with "work " are read back, and they tell the next import which
  // directories to clear; the size line is skipped.
  files.Put(kDir + "\\KINSPAN.NEW", "work " + kDir + ".kinspan-import\nNAME2.DAT 10\n");

  std::shared_ptr<const DatabaseSnapshot> snapshot;
  Status refused = DatabaseSnapshot::Take(files, kDir + "\\", &snapshot);
  EXPECT_EQ(refused.message(), kDir + "\\ holds a database that an import did not finish "
                                      "replacing; kinspan-import --force finishes it");
  EXPECT_NE(ImportGedcomFile(files, kGed, kDir, {}).status.message().find("--force finishes it"),
            std::string::npos);

  // The stopped import's work directory still exists, so this run works in C:\DB.kinspan-import-2
  // and removes the earlier one only after its own files are in.
  ImportReport finished = ImportGedcomFile(files, kGed, kDir, {.force = true});
  ASSERT_TRUE(finished.status.ok()) << finished.status.message();
  EXPECT_FALSE(files.Exists(kDir + "\\KINSPAN.NEW"));
  EXPECT_EQ(files.Stat(kDir + ".kinspan-import"), EntryKind::None);
  ASSERT_TRUE(DatabaseSnapshot::Take(files, kDir + "\\", &snapshot).ok());
  EXPECT_EQ(ReadRecordCount(files, kDir + "\\", "INDIV2.DAT").value_or(-1), 4);
}

}  // namespace
}  // namespace kinspan
