/*
 * Tells host-style paths from DOS ones and ends directories to match; a bare "DATA" counts as DOS
 * and gets a backslash.
 */
#include "text/paths.h"

namespace kinspan {

bool IsHostStylePath(std::string_view path) {
  return StartsAtHome(path) ||
         (path.find('/') != std::string_view::npos && path.find('\\') == std::string_view::npos);
}

std::string WithFinalSeparator(std::string directory) {
  if (EndsWithSeparator(directory)) return directory;
  directory.push_back(IsHostStylePath(directory) ? '/' : '\\');
  return directory;
}

}  // namespace kinspan
