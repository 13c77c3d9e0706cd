/*
 * Writes a small database to an in-memory file system and checks the bytes, the counts and what
 * the readers get back. It then makes each file operation fail in turn, to see that the failure is
 * reported and no temporary file stays behind. FailingFileSystem counts writes and renames
 * together, so one number picks the step that fails.
 */
#include "import/paf_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "database/readers.h"
#include "database/record_count.h"
#include "host/memory_file_system.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\DB\\";

// Fails the `failAt`-th write or rename (counting from 1), or none at 0.
class FailingFileSystem : public MemoryFileSystem {
 public:
  explicit FailingFileSystem(int failAt) : failAt_(failAt) {}
  Status WriteFile(const std::string& path, std::string_view contents) override {
    // Counted before comparing, so the first operation is 1. A failing call returns without
    // reaching the memory file system and changes nothing there.
    if (++operations_ == failAt_) return Status::Failure(path + ": No space left on device");
    return MemoryFileSystem::WriteFile(path, contents);
  }
  Status Rename(const std::string& from, const std::string& to) override {
    if (++operations_ == failAt_) return Status::Failure(to + ": Permission denied");
    return MemoryFileSystem::Rename(from, to);
  }
  int operations() const { return operations_; }

 private:
  int failAt_;
  int operations_ = 0;
};

// Two names, three individuals and one marriage: the counts differ, so a count or record size used
// for the wrong file would show.
PafDatabase SmallDatabase() {
  PafDatabase db;
  db.names.nodes.resize(2);
  db.names.nodes[0].text = "Smith";
  db.names.nodes[1].text = "Ann";
  db.individuals.resize(3);
  db.individuals[0].surname = 1;
  db.individuals[0].given1 = 2;
  db.individuals[2].nextSibling = -7;  // damaged links are written as given
  db.marriages.resize(1);
  db.marriages[0].wife = 1;
  return db;
}

TEST(PafWriterTest, HeadersHoldTheCountsAndRecordsFollow) {
  MemoryFileSystem files;
  EXPECT_TRUE(files.MakeDirectory(kDir).ok());
  PafDatabase db = SmallDatabase();
  ASSERT_TRUE(WritePafDatabase(files, kDir, db).ok());

  std::string indiv = files.Get(kDir + "INDIV2.DAT");
  // One header and three records.
  ASSERT_EQ(indiv.size(), 4 * kIndividualRecordSize);
  EXPECT_EQ(indiv.substr(0, 21), "          3          ");
  // An individual record is 92 bytes, and 21 of them are the header's text, which leaves 71 zero
  // bytes.
  EXPECT_EQ(indiv.substr(21, 71), std::string(71, '\0'));
  // Record 3 starts after the header and two records, at byte 276, and runs to the end of the
  // file.
  EXPECT_EQ(indiv.substr(3 * 92), EncodeIndividual(db.individuals[2]));
  EXPECT_EQ(files.Get(kDir + "MARR2.DAT").size(), 2 * kMarriageRecordSize);
  EXPECT_EQ(files.Get(kDir + "NAME2.DAT").size(), 3 * kNameRecordSize);
  EXPECT_EQ(ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(-1), 3);
  EXPECT_EQ(ReadRecordCount(files, kDir, "MARR2.DAT").value_or(-1), 1);
  EXPECT_EQ(ReadName(files, kDir, 2), "Ann");
  EXPECT_EQ(ReadIndividual(files, kDir, 3).nextSibling, -7);

  std::vector<DirectoryEntry> entries;
  ASSERT_TRUE(files.ListDirectory(kDir, &entries).ok());
  EXPECT_EQ(entries.size(), 3u);  // no temporary file left
}

TEST(PafWriterTest, HeaderCountsCanDifferFromTheRecords) {
  MemoryFileSystem files;
  EXPECT_TRUE(files.MakeDirectory(kDir).ok());
  PafDatabase db = SmallDatabase();
  // Ten digits fill the whole column, and the file still holds just three records, so the count
  // read back must come from the header.
  db.individualCount = 1234567890;
  db.marriageCount = 0;
  ASSERT_TRUE(WritePafDatabase(files, kDir, db).ok());
  EXPECT_EQ(ReadRecordCount(files, kDir, "INDIV2.DAT").value_or(-1), 1234567890);
  EXPECT_EQ(ReadRecordCount(files, kDir, "MARR2.DAT").value_or(-1), 0);
  EXPECT_EQ(HeaderRecord(42, 21), "         42          ");
}

TEST(PafWriterTest, AFailureAnywhereIsReportedAndLeavesNoTemporaryFile) {
  // Raises the failing step until a run meets no failure. Steps 1 to 3 are the writes and 4 to 6
  // the renames, so the run with 7 is the first to succeed and ends the loop.
  for (int failAt = 1;; ++failAt) {
    FailingFileSystem files(failAt);
    EXPECT_TRUE(files.MakeDirectory(kDir).ok());
    Status status = WritePafDatabase(files, kDir, SmallDatabase());
    std::vector<DirectoryEntry> entries;
    ASSERT_TRUE(files.ListDirectory(kDir, &entries).ok());
    if (status.ok()) {
      EXPECT_EQ(entries.size(), 3u);
      EXPECT_GT(failAt, 6);  // three writes and three renames were all tried
      break;
    }
    for (const DirectoryEntry& entry : entries) {
      // The temporary names contain a dollar sign and the final ones do not.
      EXPECT_EQ(entry.name.find('$'), std::string::npos) << failAt << " " << entry.name;
    }
    // Nothing was renamed into place before every file was written.
    if (failAt <= 3) {
      EXPECT_TRUE(entries.empty()) << failAt;
    }
  }
}

// The directory is not made beforehand, and the writer does not create it, so the first write
// fails.
TEST(PafWriterTest, AMissingDirectoryIsAFailure) {
  MemoryFileSystem files;
  EXPECT_FALSE(WritePafDatabase(files, "C:\\NOWHERE\\", SmallDatabase()).ok());
}

}  // namespace
}  // namespace kinspan
