#include "shell/file_name.h"

#include "host/line_input.h"

namespace kinspan {

std::string ReadFileName(Console& console) {
  std::string name = ReadLine(console);
  name.erase(0, name.find_first_not_of(' '));
  return name;
}

}  // namespace kinspan
