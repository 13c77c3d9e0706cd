// Every option of both programs' tables is in their --help and is
// described in their manual page, which is written by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "import/import_options.h"
#include "shell/headless_arguments.h"

namespace kinspan {
namespace {

std::string ReadPage(const std::string& name) {
  std::ifstream in(std::string(KINSPAN_SOURCE_DIR) + "/man/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// "--no-private" as man(7) spells it: "\-\-no\-private".
std::string InRoff(const std::string& spelling) {
  std::string roff;
  for (char c : spelling) roff += c == '-' ? std::string("\\-") : std::string(1, c);
  return roff;
}

// A paragraph of the OPTIONS section whose tag names the option: ".TP",
// then a line of .B, .BI or .BR with the spelling as a word of its own.
bool Describes(const std::string& page, const std::string& spelling) {
  const std::string roff = InRoff(spelling);
  std::istringstream lines(page.substr(page.find("\n.SH OPTIONS\n")));
  bool tagged = false;
  for (std::string line; std::getline(lines, line);) {
    if (tagged && line.starts_with(".B")) {
      for (std::size_t at = line.find(roff); at != std::string::npos;
           at = line.find(roff, at + 1)) {
        const std::size_t end = at + roff.size();
        const bool wordStart = at > 0 && (line[at - 1] == ' ' || line[at - 1] == '"');
        const bool wordEnd = end == line.size() || line[end] == ' ' || line[end] == '"';
        if (wordStart && wordEnd) return true;
      }
    }
    tagged = line == ".TP" || (tagged && line.starts_with(".B"));
  }
  return false;
}

void ExpectDocumented(std::span<const OptionRow> rows, const std::string& help,
                      const std::string& pageName) {
  const std::string page = ReadPage(pageName);
  ASSERT_NE(page.find("\n.SH OPTIONS\n"), std::string::npos) << pageName;
  for (const OptionRow& row : rows) {
    for (const std::string& spelling : OptionSpellings(row)) {
      EXPECT_NE(help.find(spelling), std::string::npos) << spelling << " is not in --help";
      EXPECT_TRUE(Describes(page, spelling)) << spelling << " is not in OPTIONS of " << pageName;
    }
  }
  // A terminal of 80 columns shows --help without folding it.
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(OptionsDocumentedTest, KinspanHelpAndManualPageHaveEveryOption) {
  ExpectDocumented(KinspanOptionRows(), KinspanHelp(), "kinspan.1");
}

TEST(OptionsDocumentedTest, ImportHelpAndManualPageHaveEveryOption) {
  ExpectDocumented(ImportOptionRows(), ImportHelp(), "kinspan-import.1");
}

}  // namespace
}  // namespace kinspan
