#ifndef KINSPAN_IMPORT_PAF_WRITER_H_
#define KINSPAN_IMPORT_PAF_WRITER_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/records.h"
#include "host/file_system.h"
#include "host/status.h"
#include "import/name_tree.h"

namespace kinspan {

// A PAF database with every record decided, links included, written as it
// stands: nothing is checked, so a test can store damaged links too.
struct PafDatabase {
  NameTree names;
  std::vector<IndividualRecord> individuals;  // [0] is RIN 1
  std::vector<MarriageRecord> marriages;      // [0] is marriage 1
  // The counts written in the headers; the number of records when unset.
  std::optional<std::int32_t> individualCount;
  std::optional<std::int32_t> marriageCount;
};

// A header record of `recordSize` bytes: a blank, the count right-aligned
// in ten columns, ten blanks, zero bytes to the end.
std::string HeaderRecord(std::int32_t count, std::size_t recordSize);

// Writes NAME2.DAT, INDIV2.DAT and MARR2.DAT into `directory` (ending in
// a backslash). Each file is written under a temporary name first and the
// three are renamed into place only when all were written, so a failed
// write never leaves a half-written file under a database name.
Status WritePafDatabase(FileSystem& files, const std::string& directory,
                        const PafDatabase& database);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_PAF_WRITER_H_
