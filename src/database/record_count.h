#ifndef KINSPAN_DATABASE_RECORD_COUNT_H_
#define KINSPAN_DATABASE_RECORD_COUNT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "host/result.h"

namespace kinspan {

// The size of the header record of INDIV2.DAT and MARR2.DAT.
inline constexpr std::size_t kCountHeaderSize = 21;

// The count held as decimal text in bytes 1 to 10 of a header: leading
// blanks skipped, ending at the first character that is not a digit, no
// digits giving 0. Saturates rather than overflowing.
std::int32_t ParseRecordCount(std::string_view header);

// The count of a file whose first bytes are `bytes`; fails, naming
// `path`, when they are shorter than its header.
Result<std::int32_t> RecordCountIn(const std::string& path, std::string_view bytes);

// Opens directory + fileName, reads its 21-byte header, closes it. Fails,
// naming the file, when it cannot be read or is shorter than its header.
Result<std::int32_t> ReadRecordCount(FileSystem& files, const std::string& directory,
                                     const std::string& fileName);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_RECORD_COUNT_H_
