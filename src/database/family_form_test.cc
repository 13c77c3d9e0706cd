/*
 * Holds the in-memory form to the file readers: each test writes a database into a memory file
 * system, and ExpectSameAsTheReaders decodes a snapshot of it and puts the same questions to both.
 * The readers supply the expected answers, so the tests differ mainly in the files they prepare.
 */
#include "database/family_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "database/readers.h"
#include "host/memory_file_system.h"
#include "tests/support/damaged_databases.h"

namespace kinspan {
namespace {

constexpr char kDirectory[] = "C:\\DB\\";

std::shared_ptr<const DatabaseSnapshot> SnapshotOf(MemoryFileSystem& files) {
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  // ASSERT macros work only in functions that return void, so a failed Take is noted here and the
  // caller tests for null.
  EXPECT_TRUE(DatabaseSnapshot::Take(files, kDirectory, &snapshot).ok());
  return snapshot;
}

// Every record, text and look-up of the form is what the readers give on
// the files, failures and their reasons included, whatever the damage.
void ExpectSameAsTheReaders(MemoryFileSystem& files) {
  const std::shared_ptr<const DatabaseSnapshot> snapshot = SnapshotOf(files);
  ASSERT_NE(snapshot, nullptr);
  const FamilyForm form = DecodeFamilyForm(*snapshot);
  // Starts below 1 to meet the refused numbers, 0 among them, and runs on past kAshPeople.
  for (std::int32_t rin = -2; rin <= kAshPeople + 3; ++rin) {
    SCOPED_TRACE("RIN " + std::to_string(rin));
    IndividualRecord read;
    const Status readStatus = TryReadIndividual(files, kDirectory, rin, &read);
    const IndividualRecord* held = nullptr;
    const Status heldStatus = form.TryIndividual(rin, &held);
    // Compared on failure too, when both sides must give the all-zero record.
    EXPECT_EQ(*held, read);
    EXPECT_EQ(heldStatus.ok(), readStatus.ok());
    EXPECT_EQ(heldStatus.message(), readStatus.message());
    EXPECT_EQ(form.HoldsIndividual(rin), readStatus.ok());
  }
  for (std::int32_t number = -1; number <= 8; ++number) {
    SCOPED_TRACE("marriage " + std::to_string(number));
    MarriageRecord read;
    const Status readStatus = TryReadMarriage(files, kDirectory, number, &read);
    const MarriageRecord* held = nullptr;
    const Status heldStatus = form.TryMarriage(number, &held);
    EXPECT_EQ(*held, read);
    EXPECT_EQ(heldStatus.message(), readStatus.message());
  }
  for (std::int32_t node = -1; node <= 40; ++node) {
    const std::string text = ReadName(files, kDirectory, node);
    EXPECT_EQ(form.Name(node), text) << "node " << node;
    // The added blank checks that trailing blanks count; for a node not held, text is empty and
    // the look-ups are for "" and " ".
    for (const std::string& wanted : {text, text + " ", std::string("NOBODY")}) {
      EXPECT_EQ(form.LookUpName(wanted), LookUpName(files, kDirectory, wanted)) << wanted;
    }
  }
}

TEST(FamilyFormTest, AnswersAsTheReadersDo) {
  MemoryFileSystem files;
  AshFamily().WriteTo(files, kDirectory);
  ExpectSameAsTheReaders(files);
}

TEST(FamilyFormTest, AnswersAsTheReadersDoOnEveryDamagedDatabase) {
  for (const DamageCase& damage : DamageCases()) {
    SCOPED_TRACE(damage.what);
    // A new file system for each case keeps one case's damage out of the next.
    MemoryFileSystem files;
    WriteDamagedDatabase(files, kDirectory, damage);
    ExpectSameAsTheReaders(files);
  }
}

TEST(FamilyFormTest, MissingFilesReadAsAllZerosWithTheirReason) {
  MemoryFileSystem files;
  AshFamily().WriteTo(files, kDirectory);
  ASSERT_TRUE(files.Remove(std::string(kDirectory) + kMarriageFile).ok());
  ASSERT_TRUE(files.Remove(std::string(kDirectory) + kNameFile).ok());
  ExpectSameAsTheReaders(files);
  // The snapshot may go at the end of this statement, so the form must not depend on it
  // afterwards.
  const FamilyForm form = DecodeFamilyForm(*SnapshotOf(files));
  const MarriageRecord* marriage = nullptr;
  EXPECT_FALSE(form.TryMarriage(1, &marriage).ok());
  // An empty table has no header place to subtract, so the count is 0 and not -1.
  EXPECT_EQ(form.marriagesHeld(), 0);
  // Node 1 is not held, so the walk ends before any comparison.
  EXPECT_EQ(form.LookUpName("Ash"), 0);
}

}  // namespace
}  // namespace kinspan
