/*
 * Provides what the terminal tests share: expected screen text, a small database, an imported
 * sample, and commands and keys sent to a TmuxSession. The menu helper waits for each prompt
 * before it sends the next key, and hands the first failed wait back to the caller.
 */
#include "tests/e2e/e2e_support.h"

#include <cstdlib>
#include <fstream>

namespace kinspan {

const std::string kBinary = KINSPAN_BINARY;

std::string Repeat(std::string_view glyph, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += glyph;
  return text;
}

std::string Padded(std::string text, std::size_t width) {
  // The width counts bytes, and text longer than it is cut.
  text.resize(width, ' ');
  return text;
}

void WriteDatabase(const std::filesystem::path& directory) {
  std::filesystem::create_directories(directory);
  auto write = [&](const char* name, const std::string& bytes) {
    std::ofstream(directory / name, std::ios::binary) << bytes;
  };
  write("NAME2.DAT", std::string(21 * 2, '\0'));
  // The count and 19 spaces make the 21-byte header; with 2 * 92 zero bytes the file has 205.
  write("INDIV2.DAT", " 2" + std::string(19, ' ') + std::string(92 * 2, '\0'));
  write("MARR2.DAT", " 1" + std::string(19, ' ') + std::string(28, '\0'));
}

::testing::AssertionResult ImportSample(const std::string& directory) {
  const std::string command = ShellQuote(KINSPAN_IMPORT_BINARY) + " " +
                              ShellQuote(KINSPAN_SAMPLE_GEDCOM) + " " + ShellQuote(directory) +
                              " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    return ::testing::AssertionFailure() << "the sample did not import: " << command;
  }
  return ::testing::AssertionSuccess();
}

void Launch(TmuxSession& tmux, const std::string& arguments) {
  // With `;` the exit code is printed after a failure too.
  tmux.Run(ShellQuote(kBinary) + " " + arguments + "; echo \"kinspan-exit=$?\"");
}

::testing::AssertionResult ReportOnKnownRin(TmuxSession& tmux, std::string_view rin) {
  tmux.Press("1");
  if (auto shown = tmux.WaitFor("Which RIN?"); !shown) return shown;
  tmux.Type(rin);
  tmux.Press("Enter");
  if (auto shown = tmux.WaitFor("Is this the individual? (Y/N)"); !shown) return shown;
  tmux.Press("y");
  return tmux.WaitFor("Hit <Enter>", std::chrono::seconds(30));
}

}  // namespace kinspan
