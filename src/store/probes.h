#ifndef KINSPAN_STORE_PROBES_H_
#define KINSPAN_STORE_PROBES_H_

#include <cstdint>
#include <string_view>

#include "host/file_system.h"

namespace kinspan {

// Two yes/no questions about the file system. Each answers exactly -1
// (yes) or 0 (no): callers test for non-zero or compare with -1. Neither
// changes anything, prompts, or throws; any failure of the file system is
// a plain 0.
//
// The last component of the path may hold the wildcards * and ?, matched
// regardless of letter case as DOS did. Trailing NULs and one trailing
// backslash are ignored.

// -1 when a directory or a usable drive root of that name exists. "\"
// names the root of the current drive and a three-character name with a
// colon second ("C:\", "c:X") the root of that drive.
std::int16_t DirectoryExists(FileSystem& files, std::string_view path);

// -1 when an entry of that name exists that is not a directory.
std::int16_t FileExists(FileSystem& files, std::string_view path);

// The DOS name pattern test behind the probes: * matches any run of
// characters, ? any one, letters a to z match their capitals; a pattern
// ending in ".*" also matches a name without an extension ("*.*" matches
// every name).
bool MatchesNamePattern(std::string_view pattern, std::string_view name);

}  // namespace kinspan

#endif  // KINSPAN_STORE_PROBES_H_
