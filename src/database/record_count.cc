/*
 * Gets a record count from a database file: ReadRecordCount fetches the header bytes,
 * RecordCountIn refuses them if too few, and ParseRecordCount reads the digits.
 */
#include "database/record_count.h"

#include "text/numbers.h"

namespace kinspan {

std::int32_t ParseRecordCount(std::string_view header) {
  // substr throws when its start lies past the end, so an empty header starts at 0 instead of 1
  // and gives an empty text.
  return ReadLenientUnsignedSaturating(header.substr(std::min<std::size_t>(1, header.size()), 10));
}

Result<std::int32_t> ReadRecordCount(FileSystem& files, const std::string& directory,
                                     const std::string& fileName) {
  const std::string path = directory + fileName;
  std::string header;
  if (Status status = files.ReadAt(path, 0, kCountHeaderSize, &header); !status.ok()) {
    return status;
  }
  return RecordCountIn(path, header);
}

Result<std::int32_t> RecordCountIn(const std::string& path, std::string_view bytes) {
  if (bytes.size() < kCountHeaderSize) {
    return Status::Failure(path + ": " + std::to_string(bytes.size()) +
                           " bytes, shorter than its " + std::to_string(kCountHeaderSize) +
                           "-byte header");
  }
  return ParseRecordCount(bytes.substr(0, kCountHeaderSize));
}

}  // namespace kinspan
