#ifndef KINSPAN_HOST_CONSOLE_H_
#define KINSPAN_HOST_CONSOLE_H_

#include <string_view>

#include "host/key_codes.h"

namespace kinspan {

class ScreenBuffer;

inline constexpr int kScreenRows = 25;
inline constexpr int kScreenColumns = 80;
// The smallest terminal the program runs on: one row short of the screen.
inline constexpr int kShortScreenRows = kScreenRows - 1;

// The DOS text console: an 80x25 screen of code page 437 cells plus the
// keyboard. Rows and columns count from 1. Colours are the DOS text-mode
// numbers (0 black, 1 blue, ... 14 yellow, 15 white).
//
// Every byte given to Write is drawn as its CP437 glyph, control codes
// included; only NewLine moves to the next line. That keeps any byte read
// from a file from ever acting on the terminal.
class Console {
 public:
  Console() = default;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;
  virtual ~Console() = default;

  virtual void Locate(int row, int column) = 0;
  virtual int CursorRow() const = 0;
  virtual int CursorColumn() const = 0;
  virtual void SetColours(int foreground, int background) = 0;
  virtual int Foreground() const = 0;
  virtual int Background() const = 0;

  // Writes at the cursor, leaving it right after the text.
  virtual void Write(std::string_view cp437) = 0;
  // The line end: column 1 of the next row; a line end on row 24 scrolls
  // rows 1 to 24 up. Row 25 never scrolls.
  virtual void NewLine() = 0;
  void WriteLine(std::string_view cp437) {
    Write(cp437);
    NewLine();
  }
  // Fills the screen with blanks in the current colours; cursor to 1,1.
  virtual void Clear() = 0;

  // A terminal of kShortScreenRows rows shows rows 1 to 23 of the screen
  // and, on its last row, row `row`: 24 (the default, and after Clear) for
  // a screen whose row 25 holds nothing to read, 25 for one whose key line
  // stands there above an empty row 24. A larger terminal shows all 25.
  virtual void SetShortScreenLastRow(int row) { (void)row; }

  virtual void SetCursorVisible(bool visible) = 0;
  // A console that draws no cursor answers false.
  virtual bool CursorVisible() const { return false; }
  // Shape by start and end scan line: 6-7 thin, 1-7 block.
  virtual void SetCursorShape(int startLine, int endLine) = 0;

  // The speaker tone (999 Hz for one clock tick) or the bell character.
  virtual void Beep() = 0;

  // Shows what has been written before the program starts work that may
  // take long without asking for a key. A console that draws at once has
  // nothing to do.
  virtual void Flush() {}

  // Copies the whole screen (cells, cursor, colours) into *saved, to be
  // put back after a passing view; false from a console that keeps no copy.
  virtual bool SaveScreen(ScreenBuffer* saved) const {
    (void)saved;
    return false;
  }
  // Puts back a screen that SaveScreen gave.
  virtual void RestoreScreen(const ScreenBuffer& saved) { (void)saved; }

  // The key waiting in the keyboard buffer, taken out, or kNoKey at once.
  virtual KeyCode PollKey() = 0;
  // Waits for a key and returns it; never kNoKey.
  virtual KeyCode WaitKey() = 0;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_CONSOLE_H_
