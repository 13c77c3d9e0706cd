#ifndef KINSPAN_OUTPUT_TEST_TOOLS_H_
#define KINSPAN_OUTPUT_TEST_TOOLS_H_

// Running the outside programs that read back a PDF or an HTML page.

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// Leading and trailing blanks dropped, runs of blanks as one.
inline std::string Normal(const std::string& line) {
  std::string out;
  for (char c : line) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The non-blank lines of each page as pdftotext -layout gives them.
inline std::vector<std::vector<std::string>> PdfPages(const std::string& path) {
  int exitCode = 0;
  const std::string text = RunTool("pdftotext -layout " + path + " - 2>&1", &exitCode);
  EXPECT_EQ(exitCode, 0) << text;
  std::vector<std::vector<std::string>> pages(1);
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::size_t feed;
    while ((feed = line.find('\f')) != std::string::npos) {
      if (const std::string before = Normal(line.substr(0, feed)); !before.empty()) {
        pages.back().push_back(before);
      }
      pages.emplace_back();
      line.erase(0, feed + 1);
    }
    if (const std::string rest = Normal(line); !rest.empty()) pages.back().push_back(rest);
  }
  if (pages.back().empty()) pages.pop_back();  // after the last page's form feed
  return pages;
}

// A field of pdfinfo's answer ("Pages"), blanks as Normal leaves them.
inline std::string PdfInfo(const std::string& path, const std::string& field) {
  int exitCode = 0;
  std::istringstream in(RunTool("pdfinfo " + path + " 2>&1", &exitCode));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(field + ":", 0) == 0) return Normal(line.substr(field.size() + 1));
  }
  return "";
}

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_TEST_TOOLS_H_
