#ifndef KINSPAN_OUTPUT_TEST_TOOLS_H_
#define KINSPAN_OUTPUT_TEST_TOOLS_H_

// Running the outside programs that read back a PDF or an HTML page.

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace kinspan {

// The command's standard output (and its error output, when asked), with
// its exit code in *exitCode.
inline std::string RunTool(const std::string& command, int* exitCode) {
  std::string output;
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) {
    *exitCode = -1;
    return output;
  }
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  const int status = ::pclose(pipe);
  *exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return output;
}

inline bool HaveTool(const std::string& name) {
  int exitCode = 0;
  RunTool("command -v " + name + " >/dev/null 2>&1", &exitCode);
  return exitCode == 0;
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_TEST_TOOLS_H_
