/*
 * Reads a host file in binary mode, so line ends are not translated.
 */
#include "tests/support/host_files.h"

#include <fstream>
#include <sstream>

namespace kinspan {

std::string ReadHostFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace kinspan
