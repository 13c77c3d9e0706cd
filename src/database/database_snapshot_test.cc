#include "database/database_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/family_form.h"
#include "database/readers.h"
#include "database/record_count.h"
#include "host/faulty_file_system.h"
#include "host/memory_file_system.h"
#include "tests/support/damaged_databases.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

std::shared_ptr<const DatabaseSnapshot> Take(FileSystem& files) {
  std::shared_ptr<const DatabaseSnapshot> snapshot;
  Status status = DatabaseSnapshot::Take(files, kDir, &snapshot);
  EXPECT_TRUE(status.ok()) << status.message();
  return snapshot;
}

// One reader's answer for one number, as text: the status and the record.
std::string Individual(FileSystem& files, std::int32_t rin) {
  IndividualRecord record;
  Status status = TryReadIndividual(files, kDir, rin, &record);
  return status.message() + "|" + std::to_string(record.surname) + "," +
         std::to_string(record.firstMarriage) + "," + std::to_string(record.nextSibling) + "," +
         std::string(1, record.sex);
}
// The same answer from the form of a snapshot.
std::string Individual(const FamilyForm& form, std::int32_t rin) {
  const IndividualRecord* record = nullptr;
  Status status = form.TryIndividual(rin, &record);
  return status.message() + "|" + std::to_string(record->surname) + "," +
         std::to_string(record->firstMarriage) + "," + std::to_string(record->nextSibling) + "," +
         std::string(1, record->sex);
}
std::string Count(FileSystem& files, const char* name) {
  Result<std::int32_t> count = ReadRecordCount(files, kDir, name);
  return count.ok() ? std::to_string(count.value()) : count.status().message();
}
std::string Count(const DatabaseSnapshot& snapshot, const char* name) {
  const DatabaseSnapshot::File* file = snapshot.Find(kDir + name);
  if (!file->missing.ok()) return file->missing.message();
  Result<std::int32_t> count = RecordCountIn(file->path, file->bytes);
  return count.ok() ? std::to_string(count.value()) : count.status().message();
}

// A snapshot reads each file whole, once, for every kind of damage
// (counts that lie, files cut short or of their header only); its counts
// are those the files' headers give, and once taken it reads nothing of
// them again. (That its form answers as the readers is FamilyForm's test.)
TEST(DatabaseSnapshotTest, ReadsEachFileWholeOnce) {
  for (const DamageCase& damage : DamageCases()) {
    SCOPED_TRACE(damage.what);
    MemoryFileSystem memory;
    WriteDamagedDatabase(memory, kDir, damage);
    RecordCheckingFileSystem counted(memory, kDir);
    const std::shared_ptr<const DatabaseSnapshot> snapshot = Take(counted);
    EXPECT_EQ(counted.wholeReads, 3);
    const int operations = counted.operations;
    const FamilyForm form = DecodeFamilyForm(*snapshot);
    for (std::int32_t n = -2; n <= kAshPeople + 3; ++n) {
      EXPECT_EQ(Individual(form, n), Individual(memory, n)) << n;
    }
    for (const char* name : {kIndividualFile, kMarriageFile}) {
      EXPECT_EQ(Count(*snapshot, name), Count(memory, name)) << name;
    }
    EXPECT_EQ(counted.operations, operations);
  }
}

// A file that is not there is kept as not there, with the reason a read
// of it gave.
TEST(DatabaseSnapshotTest, MissingFiles) {
  MemoryFileSystem memory;
  AshFamily().WriteTo(memory, kDir);
  ASSERT_TRUE(memory.Remove(kDir + kMarriageFile).ok());
  const std::shared_ptr<const DatabaseSnapshot> snapshot = Take(memory);
  EXPECT_EQ(Count(*snapshot, kMarriageFile), Count(memory, kMarriageFile));
  const DatabaseSnapshot::File* file = snapshot->Find(kDir + kMarriageFile);
  EXPECT_FALSE(file->missing.ok());
  EXPECT_EQ(file->bytes, "");
}

// The snapshot keeps what the files held when it was taken; a new one
// sees a change, and Unchanged tells the two apart without reading.
TEST(DatabaseSnapshotTest, LaterChangesReachOnlyANewSnapshot) {
  MemoryFileSystem memory;
  AshFamily().WriteTo(memory, kDir);
  const std::string before = Individual(memory, kAmy);
  const std::shared_ptr<const DatabaseSnapshot> old = Take(memory);
  EXPECT_TRUE(DatabaseSnapshot::Unchanged(memory, kDir, old->identities()));
  DatabaseBuilder other;
  other.Person("Zed", "Oak", 'M');
  other.WriteTo(memory, kDir);
  EXPECT_FALSE(DatabaseSnapshot::Unchanged(memory, kDir, old->identities()));
  EXPECT_EQ(Individual(DecodeFamilyForm(*old), kAmy), before);
  EXPECT_EQ(Count(*old, kIndividualFile), std::to_string(kAshPeople));
  const std::shared_ptr<const DatabaseSnapshot> fresh = Take(memory);
  EXPECT_EQ(Count(*fresh, kIndividualFile), "1");
  EXPECT_EQ(Individual(DecodeFamilyForm(*fresh), kAmy), Individual(memory, kAmy));
}

// Changes a database file while the snapshot reads another (or the same).
class ChangingFileSystem : public ForwardingFileSystem {
 public:
  ChangingFileSystem(MemoryFileSystem& memory, std::string reading,
                     std::function<void(MemoryFileSystem&)> change)
      : ForwardingFileSystem(memory),
        memory_(memory),
        reading_(std::move(reading)),
        change_(std::move(change)) {}
  Status ReadFile(const std::string& path, std::string* contents) override {
    Status status = ForwardingFileSystem::ReadFile(path, contents);
    if (path == kDir + reading_) change_(memory_);
    return status;
  }

 private:
  MemoryFileSystem& memory_;
  std::string reading_;
  std::function<void(MemoryFileSystem&)> change_;
};

// A file written while the snapshot is taken, whichever file is being
// read and whether or not its size changes, fails the snapshot: it never
// mixes two states of the database.
TEST(DatabaseSnapshotTest, AFileChangedWhileReadFailsTheSnapshot) {
  struct Case {
    const char* reading;
    const char* changed;
    bool sameSize;
  };
  for (const Case& c :
       {Case{kIndividualFile, kIndividualFile, false}, Case{kMarriageFile, kNameFile, true},
        Case{kNameFile, kMarriageFile, false}}) {
    SCOPED_TRACE(std::string(c.reading) + " read, " + c.changed + " changed");
    MemoryFileSystem memory;
    AshFamily().WriteTo(memory, kDir);
    const std::string path = kDir + c.changed;
    ChangingFileSystem files(memory, c.reading, [&](MemoryFileSystem& m) {
      std::string bytes = m.Get(path);
      if (c.sameSize) {
        bytes.back() ^= 1;
      } else {
        bytes += 'x';
      }
      ASSERT_TRUE(m.WriteFile(path, bytes).ok());
    });
    std::shared_ptr<const DatabaseSnapshot> snapshot;
    Status status = DatabaseSnapshot::Take(files, kDir, &snapshot);
    EXPECT_EQ(status.message(), path + ": changed while it was read");
    EXPECT_EQ(snapshot, nullptr);
  }
}

// A read that fails, at any step, fails the snapshot with its reason.
TEST(DatabaseSnapshotTest, AFailedReadFailsTheSnapshot) {
  MemoryFileSystem memory;
  AshFamily().WriteTo(memory, kDir);
  bool clean = false;
  for (int failAt = 1; !clean; ++failAt) {
    FaultyFileSystem faulty(memory, failAt);
    std::shared_ptr<const DatabaseSnapshot> snapshot;
    Status status = DatabaseSnapshot::Take(faulty, kDir, &snapshot);
    clean = !faulty.faulted();
    if (clean) {
      EXPECT_TRUE(status.ok()) << status.message();
      EXPECT_NE(snapshot, nullptr);
    } else {
      EXPECT_TRUE(FaultyFileSystem::IsInjected(status)) << failAt << ": " << status.message();
      EXPECT_EQ(snapshot, nullptr) << failAt;
    }
  }
}

}  // namespace
}  // namespace kinspan
