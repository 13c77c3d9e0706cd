/*
 * Opens built databases in an in-memory file system and checks what OpenDatabase and
 * ReopenDatabase return, both the records and the reason for a refusal. The memory file system
 * logs accesses, so the tests can also count how often a file was opened. Clearing that log
 * between steps limits a count to the calls that follow.
 */
#include "database/database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/readers.h"
#include "host/memory_file_system.h"
#include "tests/support/damaged_databases.h"
#include "tests/support/database_builder.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

// The counts of the headers, and every record read from the snapshot:
// each file is opened once, however much is read of it afterwards.
TEST(OpenDatabaseTest, HoldsTheCountsAndReadsEachFileOnce) {
  MemoryFileSystem memory;
  AshFamily().WriteTo(memory, kDir);
  memory.ClearAccessLog();
  Result<Database> opened = OpenDatabase(memory, kDir);
  ASSERT_TRUE(opened.ok()) << opened.status().message();
  const Database& database = opened.value();
  EXPECT_EQ(database.directory, kDir);
  EXPECT_EQ(database.individualCount, kAshPeople);
  EXPECT_EQ(database.marriageCount, 4);
  // A copy of the log, taken before the form is used: the lookups below must add nothing to it,
  // since the form holds decoded records.
  const std::vector<FileAccessEntry> opening = memory.AccessLog();
  const FamilyForm& form = *database.form;
  for (std::int32_t rin = 1; rin <= kAshPeople; ++rin) {
    EXPECT_NE(form.Individual(rin).surname, 0) << rin;
    EXPECT_NE(form.Name(form.Individual(rin).surname), "") << rin;
  }
  EXPECT_EQ(memory.AccessLog(), opening);
  for (const char* name : {kNameFile, kIndividualFile, kMarriageFile}) {
    EXPECT_EQ(memory.CountAccesses(FileAccess::kOpen, kDir + name), 1) << name;
  }
}

// A database whose files have not changed is the one already open, its
// files not read again; a change to any file, or the files gone, opens it
// anew.
TEST(OpenDatabaseTest, ReopeningReadsOnlyWhatChanged) {
  MemoryFileSystem memory;
  AshFamily().WriteTo(memory, kDir);
  Result<Database> opened = OpenDatabase(memory, kDir);
  ASSERT_TRUE(opened.ok());
  memory.ClearAccessLog();
  Result<Database> again = ReopenDatabase(memory, opened.value());
  ASSERT_TRUE(again.ok());
  // Shared pointers compare by address, so this asks for the very same form, not one with equal
  // records.
  EXPECT_EQ(again.value().form, opened.value().form);
  // Looking at a file to compare its state does not count as opening it.
  for (const char* name : {kNameFile, kIndividualFile, kMarriageFile}) {
    EXPECT_EQ(memory.CountAccesses(FileAccess::kOpen, kDir + name), 0) << name;
  }

  DatabaseBuilder other;
  other.Person("Zed", "Oak", 'M');
  other.Marriage(1, 0, {});
  other.WriteTo(memory, kDir);
  Result<Database> changed = ReopenDatabase(memory, opened.value());
  ASSERT_TRUE(changed.ok());
  EXPECT_NE(changed.value().form, opened.value().form);
  EXPECT_EQ(changed.value().individualCount, 1);
  EXPECT_EQ(changed.value().form->Name(changed.value().form->Individual(1).surname), "Oak");

  // With NAME2.DAT gone, DatabaseUnchanged fails at the directory check, and OpenDatabase then
  // stops at the same check before any read; hence the message without "no readable".
  ASSERT_TRUE(memory.Remove(kDir + kNameFile).ok());
  Result<Database> gone = ReopenDatabase(memory, changed.value());
  ASSERT_FALSE(gone.ok());
  EXPECT_EQ(gone.status().message(), "C:\\PAF\\ holds no PAF database: NAME2.DAT is missing");
}

// Why a directory holds no database, and whether it is only missing.
TEST(OpenDatabaseTest, FailuresNameTheDirectoryAndTheReason) {
  // notFound is true only where CheckDirectory refuses. A missing MARR2.DAT passes that check and
  // comes to light through the snapshot, and Unreadable turns its not-found status into an
  // ordinary failure.
  struct Case {
    const char* what;
    void (*damage)(MemoryFileSystem&);
    const char* message;
    bool notFound;
  } cases[] = {
      {"no directory", nullptr, "C:\\NONE\\ is not a directory", true},
      {"no NAME2.DAT", [](MemoryFileSystem& m) { ASSERT_TRUE(m.Remove(kDir + kNameFile).ok()); },
       "C:\\PAF\\ holds no PAF database: NAME2.DAT is missing", true},
      {"no MARR2.DAT",
       [](MemoryFileSystem& m) { ASSERT_TRUE(m.Remove(kDir + kMarriageFile).ok()); },
       "C:\\PAF\\ holds no readable PAF database: C:\\PAF\\MARR2.DAT: No such file or directory",
       false},
      {"INDIV2.DAT cut in its header",
       [](MemoryFileSystem& m) { m.Put(kDir + kIndividualFile, "  12"); },
       "C:\\PAF\\ holds no readable PAF database: C:\\PAF\\INDIV2.DAT: 4 bytes, shorter than its "
       "21-byte header",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem memory;
    AshFamily().WriteTo(memory, kDir);
    // The case without damage opens a directory that was never written; the others spoil the good
    // database first.
    if (c.damage != nullptr) c.damage(memory);
    Result<Database> opened = OpenDatabase(memory, c.damage != nullptr ? kDir : "C:\\NONE\\");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.status().message(), c.message);
    EXPECT_EQ(opened.status().IsNotFound(), c.notFound);
  }
}

}  // namespace
}  // namespace kinspan
