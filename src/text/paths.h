#ifndef KINSPAN_TEXT_PATHS_H_
#define KINSPAN_TEXT_PATHS_H_

#include <string>
#include <string_view>

#include "text/ascii.h"

namespace kinspan {

// DOS paths are read with both `\` and `/` as separators, since the host
// writes `/`.
constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

constexpr bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && IsPathSeparator(path.back());
}

// Whether a typed name starts from the home directory: "~" alone or
// followed by a separator.
constexpr bool StartsAtHome(std::string_view path) {
  return !path.empty() && path[0] == '~' && (path.size() == 1 || IsPathSeparator(path[1]));
}

// Whether a typed name stands alone rather than below a directory: it
// starts with a separator (the root) or with a drive letter ("A:").
constexpr bool IsFullPath(std::string_view path) {
  if (!path.empty() && IsPathSeparator(path[0])) return true;
  return path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':';
}

// Whether a path is written the host's way rather than the DOS way: from
// the home directory ("~/..."), or with "/" and no "\".
bool IsHostStylePath(std::string_view path);

// A directory ready to have a file name appended: a backslash is added
// unless it already ends in a separator. "A:" becomes "A:\", the empty
// text "\". A path written the host's way, with "/" and no "\", gets a
// "/" instead (see IsHostStylePath), so that messages show the files in
// it as the user would write them ("/tmp/db/NAME2.DAT").
std::string WithFinalSeparator(std::string directory);

}  // namespace kinspan

#endif  // KINSPAN_TEXT_PATHS_H_
