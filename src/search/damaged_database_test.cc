// The search over damaged databases (tests/support/damaged_databases.h).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/readers.h"
#include "host/key_codes.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "search/matching.h"
#include "tests/support/damaged_databases.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\PAF\\";

// Runs a search with the keys given on the database opened for it, as
// the start menu does; the RIN it returns.
std::int32_t Search(FileSystem& files, MemoryConsole& console) {
  std::int32_t rin = 0;
  IndividualRecord record;
  const Result<Database> opened = OpenDatabase(files, kDir);
  EXPECT_TRUE(opened.ok()) << opened.status().message();
  if (!opened.ok()) return -2;
  SearchIndividual(console, files, opened.value(), rin, kNormalColours, kMessageColours, record);
  return rin;
}

void RefuseEveryMatch(MemoryConsole& console) {
  for (int i = 0; i <= kAshPeople; ++i) console.PushKeys({'N', 'Y'});
}

// The search with an empty form offers each record the file holds, as far
// as the header's count reaches, and then ends; a surname typed is looked
// up in the damaged tree and either found and searched for, or refused
// with the message. Each search reads the three files once, whole, when
// its database is opened, and nothing of them besides; the number of file operations is bounded,
// and the database files are left as they were.
TEST(DamagedDatabaseSearchTest, EverySearchEnds) {
  for (const DamageCase& damage : DamageCases()) {
    SCOPED_TRACE(damage.what);
    MemoryFileSystem memory;
    WriteDamagedDatabase(memory, kDir, damage);
    const auto original = DatabaseFileContents(memory, kDir);
    RecordCheckingFileSystem files(memory, kDir);

    MemoryConsole everyone;
    everyone.PushKey(kKeyF1);
    RefuseEveryMatch(everyone);
    EXPECT_EQ(Search(files, everyone), 0);
    EXPECT_LT(files.operations, 1000);
    EXPECT_EQ(files.wholeReads, 3);

    files.operations = 0;
    MemoryConsole byName;
    byName.PushText("ash");
    byName.PushKey(kKeyF1);
    const bool found = LookUpName(memory, kDir, "ash") != 0;
    if (found) {
      RefuseEveryMatch(byName);
    } else {
      // The message's key, then F2 and Y to leave the form.
      byName.PushKeys({kKeyEnter, kKeyF2, 'Y'});
    }
    EXPECT_EQ(Search(files, byName), found ? 0 : -1);
    EXPECT_LT(files.operations, 1000);
    if (!found) {
      EXPECT_TRUE(byName.scriptEmpty());
    }
    EXPECT_EQ(files.wholeReads, 6);

    EXPECT_EQ(files.strayReads, std::vector<std::string>{});
    EXPECT_EQ(DatabaseFileContents(memory, kDir), original);
  }
}

}  // namespace
}  // namespace kinspan
