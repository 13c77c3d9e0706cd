/*
 * Drives a real terminal program by running the tmux command line once per action and reading the
 * pane back as text. Every action goes through Tmux, which adds the object's own socket name and
 * hands the line to a shell, so free text has to pass through ShellQuote first. Nothing signals
 * that the screen has changed, so the wait methods capture the pane again and again until the text
 * shows, goes, or time runs out.
 */
#include "tests/e2e/tmux_session.h"

#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace kinspan {

namespace {

// The shell's prompt "e2e$ " as a capture shows it, trailing blank trimmed.
constexpr char kPrompt[] = "e2e$";
constexpr auto kPollInterval = std::chrono::milliseconds(20);

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run: " + command);
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), n);
  // This is the raw wait status, not the exit code: on Linux a command that exits with 1 gives 256
  // in the message.
  int status = pclose(pipe);
  if (status != 0) throw std::runtime_error("failed (" + std::to_string(status) + "): " + command);
  return output;
}

// UTF-8 bytes after a character's first have the form 10xxxxxx: in "ë", C3 AB, only AB matches.
bool IsContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string ShellQuote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Closes the quotes, adds an escaped quote and opens them again: a'b becomes 'a'\''b'.
      quoted += "'\\''";
    } else {
      quoted.push_back(c);
    }
  }
  return quoted + "'";
}

std::string Columns(const std::string& line, int column, int length) {
  std::size_t i = 0;
  auto skipCharacter = [&] {
    ++i;
    while (i < line.size() && IsContinuationByte(static_cast<unsigned char>(line[i]))) ++i;
  };
  // Stops at the line's end, so a column past it gives an empty string and a short line gives
  // fewer characters than asked for.
  for (int c = 1; c < column && i < line.size(); ++c) skipCharacter();
  std::size_t start = i;
  for (int c = 0; c < length && i < line.size(); ++c) skipCharacter();
  return line.substr(start, i - start);
}

TmuxSession::TmuxSession() {
  static std::atomic<int> counter{0};
  // The process id separates test programs running at once, the counter the sessions within one.
  socket_ = "kinspan-e2e-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
  // No user configuration; a UTF-8 locale so the program draws its glyphs;
  // none of the developer's own settings of where and how reports go.
  Tmux("-f /dev/null new-session -d -x 80 -y 25 -s e2e " +
       ShellQuote("env -u KINSPAN_PRINTER -u KINSPAN_CHARSET -u KINSPAN_PRIVATE "
                  "LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='e2e$ ' ENV= /bin/sh"));
  // The status line would take one of the 25 rows from the program.
  Tmux("set-option -t e2e status off");
  if (!WaitFor(kPrompt)) throw std::runtime_error("the shell did not start in tmux");
}

TmuxSession::~TmuxSession() {
  try {
    Tmux("kill-server");
  } catch (...) {
    // The server is gone already.
  }
}

std::string TmuxSession::Tmux(const std::string& arguments) {
  return RunCommand("tmux -L " + socket_ + " " + arguments + " 2>&1");
}

void TmuxSession::Type(std::string_view text) { Tmux("send-keys -t e2e -l " + ShellQuote(text)); }

void TmuxSession::Press(std::string_view keyName) {
  Tmux("send-keys -t e2e " + ShellQuote(keyName));
}

void TmuxSession::Run(std::string_view commandLine) {
  // The shell echoes this line, so waiting for text it contains can succeed before the command has
  // run.
  Type(commandLine);
  Press("Enter");
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux("resize-window -t e2e -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::vector<std::string> TmuxSession::Capture() {
  std::istringstream text(Tmux("capture-pane -p -t e2e"));
  std::vector<std::string> rows;
  for (std::string line; std::getline(text, line);) {
    // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    rows.push_back(line);
  }
  // Callers can index rows 0 to 24 whatever tmux returned.
  rows.resize(25);
  return rows;
}

std::string TmuxSession::Dump() {
  std::ostringstream out;
  int row = 1;
  for (const std::string& line : Capture()) {
    out << (row < 10 ? " " : "") << row << "|" << line << "\n";
    ++row;
  }
  return out.str();
}

namespace {

bool PaneContains(const std::vector<std::string>& rows, std::string_view text) {
  for (const std::string& row : rows) {
    // Text that wraps from one row to the next is not found.
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

::testing::AssertionResult TmuxSession::WaitFor(std::string_view text,
                                                std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  while (!PaneContains(Capture(), text)) {
    if (std::chrono::steady_clock::now() > end) {
      return ::testing::AssertionFailure() << "\"" << text << "\" did not appear:\n" << Dump();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult TmuxSession::WaitForGone(std::string_view text,
                                                    std::chrono::milliseconds deadline) {
  auto end = std::chrono::steady_clock::now() + deadline;
  // Succeeds at once if the text has not appeared yet, so wait for it to appear first.
  while (PaneContains(Capture(), text)) {
    if (std::chrono::steady_clock::now() > end) {
      return ::testing::AssertionFailure() << "\"" << text << "\" stayed:\n" << Dump();
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return ::testing::AssertionSuccess();
}

}  // namespace kinspan
