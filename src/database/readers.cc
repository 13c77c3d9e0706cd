#include "database/readers.h"

#include <vector>

#include "text/ascii.h"

namespace kinspan {
namespace {

// Reads item `number` of a file of `size`-byte records; fails unless the
// file holds the whole record.
Status ReadItem(FileSystem& files, const std::string& path, std::int32_t number,
                std::size_t size, std::string* bytes) {
  bytes->clear();
  if (number < 1) return Status::Failure(path + ": no record " + std::to_string(number));
  Status status = files.ReadAt(path, static_cast<std::uint64_t>(number) * size, size, bytes);
  if (!status.ok()) return status;
  if (bytes->size() < size) {
    bytes->clear();
    return Status::Failure(path + ": record " + std::to_string(number) +
                           " is past the end of the file");
  }
  return Status::Ok();
}

template <typename Record, Record (*Decode)(std::string_view)>
Status TryRead(FileSystem& files, const std::string& directory, const char* name,
               std::int32_t number, std::size_t size, Record* record) {
  // A report reads tens of thousands of records from a snapshot; buffers
  // kept by each thread spare it an allocation or two for every one.
  thread_local std::string path;
  thread_local std::string bytes;
  path.assign(directory).append(name);
  Status status = ReadItem(files, path, number, size, &bytes);
  // An empty input decodes as the all-zero record.
  *record = Decode(bytes);
  return status;
}

}  // namespace

Status TryReadIndividual(FileSystem& files, const std::string& directory, std::int32_t rin,
                         IndividualRecord* record) {
  return TryRead<IndividualRecord, DecodeIndividual>(files, directory, kIndividualFile, rin,
                                                     kIndividualRecordSize, record);
}

Status TryReadMarriage(FileSystem& files, const std::string& directory, std::int32_t number,
                       MarriageRecord* record) {
  return TryRead<MarriageRecord, DecodeMarriage>(files, directory, kMarriageFile, number,
                                                 kMarriageRecordSize, record);
}

Status TryReadNameRecord(FileSystem& files, const std::string& directory, std::int32_t number,
                         NameRecord* record) {
  return TryRead<NameRecord, DecodeName>(files, directory, kNameFile, number, kNameRecordSize,
                                         record);
}

IndividualRecord ReadIndividual(FileSystem& files, const std::string& directory,
                                std::int32_t rin) {
  IndividualRecord record;
  (void)TryReadIndividual(files, directory, rin, &record);
  return record;
}

MarriageRecord ReadMarriage(FileSystem& files, const std::string& directory,
                            std::int32_t number) {
  MarriageRecord record;
  (void)TryReadMarriage(files, directory, number, &record);
  return record;
}

std::string ReadName(FileSystem& files, const std::string& directory, std::int32_t number) {
  if (number == 0) return "";
  NameRecord record;
  (void)TryReadNameRecord(files, directory, number, &record);
  return std::string(TrimTrailingBlanks(NodeText(record)));
}

std::int16_t LookUpName(FileSystem& files, const std::string& directory,
                        std::string_view wanted) {
  const std::string key = UpperCase(wanted);
  // Node numbers are 1 to 32767, so a walk that meets no node twice ends.
  std::vector<bool> visited(32768, false);
  std::int16_t node = 1;
  while (node > 0 && !visited[node]) {
    visited[node] = true;
    NameRecord record;
    if (!TryReadNameRecord(files, directory, node, &record).ok()) return 0;
    // std::string compares as unsigned bytes, a beginning sorting first.
    const std::string text = UpperCase(NodeText(record));
    if (key == text) return node;
    node = key < text ? record.left : record.right;
  }
  return 0;
}

}  // namespace kinspan
