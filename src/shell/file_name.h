#ifndef KINSPAN_SHELL_FILE_NAME_H_
#define KINSPAN_SHELL_FILE_NAME_H_

#include <string>

#include "host/console.h"

namespace kinspan {

// A file name typed at the cursor (see ReadLine), without the blanks
// before it: DOS never made a name that begins with one.
std::string ReadFileName(Console& console);

// The file a typed name names: the name in the database directory, as
// DOS read it, or the name alone when it is a full path ("/home/me/r.htm",
// "\PAF\R.HTM", "A:R.HTM") or starts from the home directory
// ("~/rins.txt"), which the file system finds itself.
std::string TypedFilePath(const std::string& databaseDir, const std::string& name);

// TypedFilePath spelled as the report file is kept and shown: in capitals
// as DOS made it, except that a path written the host's way keeps the
// letters typed, and a directory from the home directory keeps its own
// (the name below it is still in capitals).
std::string ReportFilePath(const std::string& databaseDir, const std::string& name);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_FILE_NAME_H_
