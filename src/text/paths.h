#ifndef KINSPAN_TEXT_PATHS_H_
#define KINSPAN_TEXT_PATHS_H_

#include <string>
#include <string_view>

namespace kinspan {

// DOS paths are read with both `\` and `/` as separators, since the host
// writes `/`.
constexpr bool IsPathSeparator(char c) { return c == '\\' || c == '/'; }

constexpr bool EndsWithSeparator(std::string_view path) {
  return !path.empty() && IsPathSeparator(path.back());
}

// A directory ready to have a file name appended: a backslash is added
// unless it already ends in a separator. "A:" becomes "A:\", the empty
// text "\".
std::string WithFinalSeparator(std::string directory);

}  // namespace kinspan

#endif  // KINSPAN_TEXT_PATHS_H_
