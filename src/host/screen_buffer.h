#ifndef KINSPAN_HOST_SCREEN_BUFFER_H_
#define KINSPAN_HOST_SCREEN_BUFFER_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/console.h"

namespace kinspan {

struct Cell {
  std::uint8_t glyph = ' ';  // CP437 byte
  std::uint8_t foreground = 7;
  std::uint8_t background = 0;
  bool operator==(const Cell&) const = default;
};

struct CursorState {
  int row = 1;
  int column = 1;
  bool visible = true;
  int startLine = 6;
  int endLine = 7;
  bool operator==(const CursorState&) const = default;
};

// The in-memory 80x25 screen with the DOS console semantics, implemented
// once: the 80th column leaves a pending wrap that the next character
// carries out, so 80 characters on row 25 do not scroll and 80 characters
// followed by a line end make one line, not two.
class ScreenBuffer {
 public:
  ScreenBuffer();

  void Locate(int row, int column);
  void SetColours(int foreground, int background);
  void Write(std::string_view cp437);
  void NewLine();
  void Clear();
  void SetCursorVisible(bool visible) { cursor_.visible = visible; }
  void SetCursorShape(int startLine, int endLine);
  // Which row a short terminal shows last (see Console); 24 or 25.
  void SetShortScreenLastRow(int row) {
    shortLastRow_ = row == kScreenRows ? kScreenRows : kShortScreenRows;
  }
  int shortScreenLastRow() const { return shortLastRow_; }
  // The screen as a terminal of kShortScreenRows rows shows it: rows 1 to
  // 23, then the row named by SetShortScreenLastRow, then a blank row 25
  // that is not drawn. The cursor moves with its row and is hidden when
  // its row is left out.
  ScreenBuffer ShortScreen() const;

  const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }
  // The 80 glyphs of a row.
  std::string Row(int row) const;
  // The row with trailing blanks removed, for readable test expectations.
  std::string TrimmedRow(int row) const;
  // Glyphs from row, column on, `length` of them (within the row).
  std::string Text(int row, int column, int length) const;

  const CursorState& cursor() const { return cursor_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

  bool operator==(const ScreenBuffer&) const = default;

 private:
  static int Index(int row, int column) { return (row - 1) * kScreenColumns + (column - 1); }
  void Put(std::uint8_t glyph);
  void ScrollUp();

  std::array<Cell, kScreenRows * kScreenColumns> cells_;
  CursorState cursor_;
  bool pendingWrap_ = false;
  int foreground_ = 7;
  int background_ = 0;
  int shortLastRow_ = kShortScreenRows;
};

// A Console whose screen is a ScreenBuffer; the keyboard is left to the
// concrete console (scripted in tests, ncurses on a terminal).
class BufferedConsole : public Console {
 public:
  void Locate(int row, int column) override { screen_.Locate(row, column); }
  int CursorRow() const override { return screen_.cursor().row; }
  int CursorColumn() const override { return screen_.cursor().column; }
  void SetColours(int foreground, int background) override {
    screen_.SetColours(foreground, background);
  }
  int Foreground() const override { return screen_.foreground(); }
  int Background() const override { return screen_.background(); }
  void Write(std::string_view cp437) override { screen_.Write(cp437); }
  void NewLine() override { screen_.NewLine(); }
  void Clear() override { screen_.Clear(); }
  void SetShortScreenLastRow(int row) override { screen_.SetShortScreenLastRow(row); }
  void SetCursorVisible(bool visible) override { screen_.SetCursorVisible(visible); }
  bool CursorVisible() const override { return screen_.cursor().visible; }
  void SetCursorShape(int startLine, int endLine) override {
    screen_.SetCursorShape(startLine, endLine);
  }

  bool SaveScreen(ScreenBuffer* saved) const override {
    *saved = screen_;
    return true;
  }
  void RestoreScreen(const ScreenBuffer& saved) override { screen_ = saved; }

  const ScreenBuffer& screen() const { return screen_; }

 protected:
  ScreenBuffer screen_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_SCREEN_BUFFER_H_
