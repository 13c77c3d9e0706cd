/*
 * Writes a finished database as three files, each a header followed by fixed-size records.
 * WritePafDatabase encodes all three in memory, writes them under temporary names, and renames
 * them only after the last write has succeeded. On a failure it asks for the temporary files to be
 * removed and returns the status of the step that failed.
 */
#include "import/paf_writer.h"

#include <array>

#include "database/readers.h"

namespace kinspan {
namespace {

struct PendingFile {
  std::string finalName;
  std::string temporaryName;
  std::string contents;
};

// The header takes up one record's space, so record n, counted from 1, starts at byte n * size.
template <typename Record, typename Encode>
std::string FileOf(std::int32_t count, std::size_t size, const std::vector<Record>& records,
                   Encode encode) {
  std::string contents = HeaderRecord(count, size);
  for (const Record& record : records) contents += encode(record);
  return contents;
}

void RemoveAll(FileSystem& files, const std::array<PendingFile, 3>& pending) {
  // Results are ignored because a file already renamed, or never written, has nothing under its
  // temporary name.
  for (const PendingFile& file : pending) (void)files.Remove(file.temporaryName);
}

}  // namespace

// The text part takes 21 bytes, so recordSize must be at least that or the resize cuts it. For 42
// it is a blank, eight blanks, the two digits and ten blanks.
std::string HeaderRecord(std::int32_t count, std::size_t recordSize) {
  std::string digits = std::to_string(count);
  if (digits.size() < 10) digits.insert(0, 10 - digits.size(), ' ');
  std::string header = " " + digits.substr(0, 10) + std::string(10, ' ');
  header.resize(recordSize, '\0');
  return header;
}

Status WritePafDatabase(FileSystem& files, const std::string& directory,
                        const PafDatabase& database) {
  auto individualCount = static_cast<std::int32_t>(database.individuals.size());
  auto marriageCount = static_cast<std::int32_t>(database.marriages.size());
  // A count set in the database replaces only the number in the header; the records written stay
  // the same.
  std::array<PendingFile, 3> pending = {{
      {kNameFile, "NAME2.$$$",
       FileOf(static_cast<std::int32_t>(database.names.nodes.size()), kNameRecordSize,
              database.names.nodes, EncodeName)},
      {kIndividualFile, "INDIV2.$$$",
       FileOf(database.individualCount.value_or(individualCount), kIndividualRecordSize,
              database.individuals, EncodeIndividual)},
      {kMarriageFile, "MARR2.$$$",
       FileOf(database.marriageCount.value_or(marriageCount), kMarriageRecordSize,
              database.marriages, EncodeMarriage)},
  }};
  for (PendingFile& file : pending) {
    file.temporaryName = directory + file.temporaryName;
    Status status = files.WriteFile(file.temporaryName, file.contents);
    if (!status.ok()) {
      RemoveAll(files, pending);
      return status;
    }
  }
  for (const PendingFile& file : pending) {
    Status status = files.Rename(file.temporaryName, directory + file.finalName);
    if (!status.ok()) {
      RemoveAll(files, pending);
      return status;
    }
  }
  return Status::Ok();
}

}  // namespace kinspan
