#ifndef KINSPAN_SHELL_WRITTEN_PATH_H_
#define KINSPAN_SHELL_WRITTEN_PATH_H_

#include <string>

#include "host/file_system.h"
#include "host/status.h"

namespace kinspan {

// Where the report file `path` is, as the host names it: its directory with
// the links resolved and its name ("/home/me/paf/R122.HTM"); `path` itself
// when the file system cannot tell.
std::string WrittenPath(FileSystem& files, const std::string& path);

// "Written to " and the path in code page 437, filling the 80 columns of
// a screen row; a longer path keeps its end, after "...".
std::string WrittenLine(const std::string& path);

// Fails, naming `typed` and the directory, when the directory the report
// file `path` would be in does not exist; a name without a directory
// passes.
Status CheckReportDirectory(FileSystem& files, const std::string& path, const std::string& typed);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_WRITTEN_PATH_H_
