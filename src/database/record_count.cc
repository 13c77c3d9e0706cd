#include "database/record_count.h"

#include "text/numbers.h"

namespace kinspan {

std::int32_t ParseRecordCount(std::string_view header) {
  return ReadLenientUnsignedSaturating(header.substr(std::min<std::size_t>(1, header.size()), 10));
}

std::optional<std::int32_t> ReadRecordCount(FileSystem& files, const std::string& directory,
                                            const std::string& fileName) {
  std::string header;
  if (!files.ReadAt(directory + fileName, 0, kCountHeaderSize, &header).ok()) return std::nullopt;
  if (header.size() < kCountHeaderSize) return std::nullopt;
  return ParseRecordCount(header);
}

}  // namespace kinspan
