#include "text/paths.h"

namespace kinspan {

std::string WithFinalSeparator(std::string directory) {
  if (!EndsWithSeparator(directory)) directory.push_back('\\');
  return directory;
}

}  // namespace kinspan
