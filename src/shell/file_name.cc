#include "shell/file_name.h"

#include "host/line_input.h"
#include "text/paths.h"

namespace kinspan {

std::string ReadFileName(Console& console) {
  std::string name = ReadLine(console);
  name.erase(0, name.find_first_not_of(' '));
  return name;
}

std::string TypedFilePath(const std::string& databaseDir, const std::string& name) {
  return StartsAtHome(name) ? name : databaseDir + name;
}

}  // namespace kinspan
