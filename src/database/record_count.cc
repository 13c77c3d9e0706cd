#include "database/record_count.h"

#include <limits>

namespace kinspan {

std::int32_t ParseRecordCount(std::string_view header) {
  std::string_view text = header.substr(std::min<std::size_t>(1, header.size()), 10);
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<std::int32_t>::max()) {
      return std::numeric_limits<std::int32_t>::max();
    }
  }
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ReadRecordCount(FileSystem& files, const std::string& directory,
                                            const std::string& fileName) {
  std::string header;
  if (!files.ReadAt(directory + fileName, 0, kCountHeaderSize, &header).ok()) return std::nullopt;
  if (header.size() < kCountHeaderSize) return std::nullopt;
  return ParseRecordCount(header);
}

}  // namespace kinspan
