#ifndef KINSPAN_TESTS_E2E_TMUX_SESSION_H_
#define KINSPAN_TESTS_E2E_TMUX_SESSION_H_

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kinspan {

// A shell in a detached 80x25 tmux session on a server of its own (its own
// socket), so tests neither see nor disturb any other tmux. The server is
// killed when the object goes.
class TmuxSession {
 public:
  // Starts /bin/sh with the prompt "e2e$ " and a UTF-8 locale, and without
  // KINSPAN_PRINTER, KINSPAN_CHARSET or KINSPAN_PRIVATE; waits for the
  // first prompt.
  TmuxSession();
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Types text literally, with no key names interpreted.
  void Type(std::string_view text);
  // Presses keys by tmux name: "Enter", "Escape", "Down", "F1", "0".
  void Press(std::string_view keyName);
  // Types a command line and presses Enter.
  void Run(std::string_view commandLine);
  // Makes the window (and the terminal inside it) this size.
  void Resize(int columns, int rows);

  // The 25 rows of the pane as UTF-8 text, trailing blanks removed.
  std::vector<std::string> Capture();
  // Waits until `text` stands somewhere on the pane; fails with the last
  // capture when it has not appeared by the deadline.
  ::testing::AssertionResult WaitFor(std::string_view text,
                                     std::chrono::milliseconds deadline = std::chrono::seconds(10));
  // Waits until `text` is gone from the pane.
  ::testing::AssertionResult WaitForGone(
      std::string_view text, std::chrono::milliseconds deadline = std::chrono::seconds(10));

  // The pane's last capture with row numbers, for failure messages.
  std::string Dump();

 private:
  std::string Tmux(const std::string& arguments);
  std::string socket_;
};

// `length` characters (code points) of `line` from `column` on, counted
// from 1 as the screen counts them.
std::string Columns(const std::string& line, int column, int length);

// A text quoted for /bin/sh.
std::string ShellQuote(std::string_view text);

}  // namespace kinspan

#endif  // KINSPAN_TESTS_E2E_TMUX_SESSION_H_
