#ifndef KINSPAN_TESTS_SUPPORT_DAMAGED_DATABASES_H_
#define KINSPAN_TESTS_SUPPORT_DAMAGED_DATABASES_H_

// Damaged PAF databases for the tests of everything that reads one: links
// that go round or point nowhere, counts that lie, files cut short.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/forwarding_file_system.h"
#include "host/memory_file_system.h"
#include "import/paf_writer.h"
#include "tests/support/database_builder.h"

namespace kinspan {

// Three generations of the Ash family:
//   Gus + Gwen (2): Dad, Uli        Dad + Mum (1): Amy, Bea, Cid
//   Uli + nobody (3): Kit           Dad + nobody (4): Eli
DatabaseBuilder AshFamily();
enum AshRin { kDad = 1, kMum, kAmy, kBea, kCid, kGus, kGwen, kUli, kKit, kEli };
inline constexpr std::int32_t kAshPeople = 10;

IndividualRecord& PersonOf(PafDatabase& database, std::int32_t rin);
MarriageRecord& MarriageOf(PafDatabase& database, std::int32_t number);

struct DamageCase {
  std::string what;
  std::function<void(PafDatabase&)> records;         // damage to the records
  std::function<void(MemoryFileSystem&, const std::string&)> files;  // then to the files
};

// Every kind of damage, each to the Ash family.
const std::vector<DamageCase>& DamageCases();

// Writes the Ash family with the damage into `directory` (ending in a
// backslash), failing the running test if it cannot.
void WriteDamagedDatabase(MemoryFileSystem& files, const std::string& directory,
                          const DamageCase& damage);

// The three database files of `directory` as they stand, by file name.
std::map<std::string, std::string> DatabaseFileContents(MemoryFileSystem& files,
                                                        const std::string& directory);

// Passes every operation on, counting them, and notes each read of a
// database file in `directory` that is neither the header nor one whole
// record nor the whole file (as a snapshot reads it; those are counted).
// For one thread: the counts are not locked.
class RecordCheckingFileSystem : public ForwardingFileSystem {
 public:
  RecordCheckingFileSystem(FileSystem& inner, std::string directory)
      : ForwardingFileSystem(inner), directory_(std::move(directory)) {}

  int operations = 0;
  std::vector<std::string> strayReads;
  int wholeReads = 0;

  Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                std::string* bytes) override;
  Status ReadFile(const std::string& path, std::string* contents) override;
  Status OpenForReading(const std::string& path, std::unique_ptr<InputFile>* file) override;

 protected:
  Status BeforeEach(const std::string& path) override;

 private:
  std::size_t RecordSize(const std::string& path) const;

  std::string directory_;
};

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_DAMAGED_DATABASES_H_
