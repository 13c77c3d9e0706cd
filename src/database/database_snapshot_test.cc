#include "database/database_snapshot.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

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
std::string Marriage(FileSystem& files, std::int32_t number) {
  MarriageRecord record;
  Status status = TryReadMarriage(files, kDir, number, &record);
  return status.message() + "|" + std::to_string(record.husband) + "," +
         std::to_string(record.wife) + "," + std::to_string(record.firstChild);
}
std::string Name(FileSystem& files, std::int32_t number) {
  NameRecord record;
  Status status = TryReadNameRecord(files, kDir, number, &record);
  return status.message() + "|" + NodeText(record) + "," + std::to_string(record.left) + "," +
         std::to_string(record.right);
}
std::string Count(FileSystem& files, const char* name) {
  Result<std::int32_t> count = ReadRecordCount(files, kDir, name);
  return count.ok() ? std::to_string(count.value()) : count.status().message();
}

// Every reader gives the same answer through a snapshot as from the files
// themselves, for every kind of damage (counts that lie, files cut short
// or of their header only) and for numbers below, inside and past each
// file; and once taken, the snapshot reads nothing of them again.
TEST(DatabaseSnapshotTest, ReadersAnswerAsFromTheFiles) {
  for (const DamageCase& damage : DamageCases()) {
    SCOPED_TRACE(damage.what);
    MemoryFileSystem memory;
    WriteDamagedDatabase(memory, kDir, damage);
    RecordCheckingFileSystem counted(memory, kDir);
    SnapshotFileSystem snapshot(counted, Take(counted));
    EXPECT_EQ(counted.wholeReads, 3);
    const int operations = counted.operations;
    for (std::int32_t n = -2; n <= kAshPeople + 3; ++n) {
      EXPECT_EQ(Individual(snapshot, n), Individual(memory, n)) << n;
      EXPECT_EQ(Marriage(snapshot, n), Marriage(memory, n)) << n;
      EXPECT_EQ(Name(snapshot, n), Name(memory, n)) << n;
    }
    for (const char* name : {kIndividualFile, kMarriageFile, kNameFile}) {
      EXPECT_EQ(Count(snapshot, name), Count(memory, name)) << name;
    }
    EXPECT_EQ(LookUpName(snapshot, kDir, "ash"), LookUpName(memory, kDir, "ash"));
    EXPECT_EQ(counted.operations, operations);
  }
}

// A file that is not there reads as not there; other files go on to the
// file system beneath.
TEST(DatabaseSnapshotTest, MissingFilesAndOtherPaths) {
  MemoryFileSystem memory;
  AshFamily().WriteTo(memory, kDir);
  ASSERT_TRUE(memory.Remove(kDir + kMarriageFile).ok());
  memory.Put(kDir + "PRINT.DAT", "lines");
  SnapshotFileSystem snapshot(memory, Take(memory));
  EXPECT_EQ(Marriage(snapshot, 1), Marriage(memory, 1));
  EXPECT_EQ(Count(snapshot, kMarriageFile), Count(memory, kMarriageFile));
  std::string bytes;
  EXPECT_FALSE(snapshot.ReadFile(kDir + kMarriageFile, &bytes).ok());
  ASSERT_TRUE(snapshot.ReadAt(kDir + "PRINT.DAT", 1, 3, &bytes).ok());
  EXPECT_EQ(bytes, "ine");
}

// The snapshot keeps what the files held when it was taken; a new one
// sees a change.
TEST(DatabaseSnapshotTest, LaterChangesReachOnlyANewSnapshot) {
  MemoryFileSystem memory;
  AshFamily().WriteTo(memory, kDir);
  const std::string before = Individual(memory, kAmy);
  SnapshotFileSystem old(memory, Take(memory));
  DatabaseBuilder other;
  other.Person("Zed", "Oak", 'M');
  other.WriteTo(memory, kDir);
  EXPECT_EQ(Individual(old, kAmy), before);
  EXPECT_EQ(Count(old, kIndividualFile), std::to_string(kAshPeople));
  SnapshotFileSystem fresh(memory, Take(memory));
  EXPECT_EQ(Count(fresh, kIndividualFile), "1");
  EXPECT_EQ(Individual(fresh, kAmy), Individual(memory, kAmy));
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
