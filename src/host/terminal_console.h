#ifndef KINSPAN_HOST_TERMINAL_CONSOLE_H_
#define KINSPAN_HOST_TERMINAL_CONSOLE_H_

#include <chrono>
#include <cstdint>
#include <optional>

#include "host/ascii_glyphs.h"
#include "host/screen_buffer.h"
#include "host/status.h"
#include "host/terminal_keys.h"
#include "host/terminal_style.h"

namespace kinspan {

// The console on the terminal of standard input and output, through
// ncursesw: the ScreenBuffer is the truth and the terminal shows it,
// redrawn (only what changed) whenever the program asks for a key and at
// least every 30 ms while output runs without such a question. A terminal
// of 24 rows shows the screen as ScreenBuffer::ShortScreen gives it.
//
// Glyphs go out as UTF-8 whatever the locale says; KINSPAN_GLYPHS=ascii
// draws them with the terminal's line-drawing set and plain ASCII instead.
//
// The terminal is given back as it was by Stop, by the destructor, and on
// SIGINT, SIGTERM, SIGHUP, SIGQUIT and the crash signals (after which
// the signal takes its default course). Only one can be started at a time.
class TerminalConsole : public BufferedConsole {
 public:
  TerminalConsole() = default;
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Takes over the terminal. Fails with a one-line message, the terminal
  // left as it was, when there is no terminal or it is smaller than 80x24.
  Status Start();
  // Gives the terminal back: the normal screen shows again, ready for a
  // closing message. Safe to call more than once.
  void Stop();
  bool started() const { return started_; }

  void Locate(int row, int column) override;
  void Write(std::string_view cp437) override;
  void NewLine() override;
  void Clear() override;
  void SetShortScreenLastRow(int row) override;
  void SetCursorVisible(bool visible) override;
  void SetCursorShape(int startLine, int endLine) override;
  void RestoreScreen(const ScreenBuffer& saved) override;
  void Beep() override;
  // Draws what changed at once.
  void Flush() override;
  KeyCode PollKey() override;
  // Throws FatalError when the terminal is gone (or was never started).
  KeyCode WaitKey() override;

 private:
  using Clock = std::chrono::steady_clock;

  void Changed();
  // Draws what changed since the last frame; false when nothing had.
  bool Refresh();
  void DrawTooSmall();
  // The next key that means something, waiting up to `timeoutMs` for the
  // first; kNoKey when none came.
  KeyCode ReadKey(int timeoutMs);
  // One answer of curses, or the one left over from the last key.
  std::optional<TerminalInput> ReadInput(int timeoutMs);

  bool started_ = false;
  void* curses_ = nullptr;  // the ncurses SCREEN
  ColourMode colourMode_ = ColourMode::None;
  GlyphSet glyphSet_ = GlyphSet::Unicode;
  ExtraKeyCodes extraKeys_;
  std::optional<TerminalInput> pendingInput_;
  bool cursorStyles_ = false;  // the terminal takes DECSCUSR shapes

  ScreenBuffer drawn_;
  bool drawnValid_ = false;
  int drawnVisibility_ = -1;
  std::uint64_t generation_ = 0;       // bumped by every change of screen_
  std::uint64_t drawnGeneration_ = 0;  // what drawn_ shows
  std::uint64_t polledGeneration_ = 0;
  Clock::time_point lastRefresh_{};
  Clock::time_point idleSince_{};
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_TERMINAL_CONSOLE_H_
