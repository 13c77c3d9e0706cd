/*
 * Keeps a text screen as one array of cells, row after row, with a cursor counted from 1. Text
 * enters through Write, which hands each byte to Put; Put stores it in the current colours and
 * moves the cursor, calling NewLine when a wrap is due, and NewLine scrolls when it must.
 * ShortScreen works on a copy, so showing the screen on a small terminal never changes the real
 * one.
 */
#include "host/screen_buffer.h"

#include <algorithm>

namespace kinspan {

namespace {
constexpr int kLastScrollingRow = kScreenRows - 1;  // row 25 never scrolls
}

ScreenBuffer::ScreenBuffer() { Clear(); }

void ScreenBuffer::Locate(int row, int column) {
  cursor_.row = std::clamp(row, 1, kScreenRows);
  cursor_.column = std::clamp(column, 1, kScreenColumns);
  pendingWrap_ = false;
}

void ScreenBuffer::SetColours(int foreground, int background) {
  foreground_ = foreground & 0x0F;
  background_ = background & 0x07;
}

void ScreenBuffer::Write(std::string_view cp437) {
  for (char c : cp437) Put(static_cast<std::uint8_t>(c));
}

void ScreenBuffer::Put(std::uint8_t glyph) {
  // The wrap must come before the cell is stored, as the cursor still stands on column 80 and the
  // glyph there would be overwritten.
  if (pendingWrap_) NewLine();
  cells_[Index(cursor_.row, cursor_.column)] =
      Cell{glyph, static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  if (cursor_.column == kScreenColumns) {
    pendingWrap_ = true;
  } else {
    ++cursor_.column;
  }
}

void ScreenBuffer::NewLine() {
  pendingWrap_ = false;
  cursor_.column = 1;
  if (cursor_.row < kLastScrollingRow) {
    ++cursor_.row;
  } else if (cursor_.row == kLastScrollingRow) {
    ScrollUp();
  }
  // On row 25 a line end only returns to column 1.
}

void ScreenBuffer::ScrollUp() {
  // Moves rows 2 to 24 onto rows 1 to 23. The ranges overlap, which a forward copy allows because
  // the target starts first.
  std::copy(cells_.begin() + kScreenColumns, cells_.begin() + Index(kLastScrollingRow + 1, 1),
            cells_.begin());
  Cell blank{' ', static_cast<std::uint8_t>(foreground_), static_cast<std::uint8_t>(background_)};
  std::fill(cells_.begin() + Index(kLastScrollingRow, 1),
            cells_.begin() + Index(kLastScrollingRow + 1, 1), blank);
}

void ScreenBuffer::Clear() {
  cells_.fill(Cell{' ', static_cast<std::uint8_t>(foreground_),
                   static_cast<std::uint8_t>(background_)});
  cursor_.row = 1;
  cursor_.column = 1;
  pendingWrap_ = false;
  // Colours and the cursor's shape and visibility survive a clear; this choice does not.
  shortLastRow_ = kShortScreenRows;
}

ScreenBuffer ScreenBuffer::ShortScreen() const {
  ScreenBuffer shown = *this;
  const auto last = cells_.begin() + Index(shortLastRow_, 1);
  std::copy(last, last + kScreenColumns, shown.cells_.begin() + Index(kShortScreenRows, 1));
  std::fill(shown.cells_.begin() + Index(kScreenRows, 1), shown.cells_.end(), Cell{});
  // With row 25 shown last, a cursor on row 25 moves to 24, and one on row 24 is hidden.
  if (cursor_.row == shortLastRow_) {
    shown.cursor_.row = kShortScreenRows;
  } else if (cursor_.row >= kShortScreenRows) {
    shown.cursor_.row = kShortScreenRows;
    shown.cursor_.visible = false;
  }
  return shown;
}

void ScreenBuffer::SetCursorShape(int startLine, int endLine) {
  cursor_.startLine = startLine;
  cursor_.endLine = endLine;
}

std::string ScreenBuffer::Row(int row) const { return Text(row, 1, kScreenColumns); }

std::string ScreenBuffer::TrimmedRow(int row) const {
  std::string text = Row(row);
  // For an all-blank row the search gives npos, and adding 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenBuffer::Text(int row, int column, int length) const {
  std::string text;
  for (int c = column; c < column + length && c <= kScreenColumns; ++c) {
    text.push_back(static_cast<char>(At(row, c).glyph));
  }
  return text;
}

}  // namespace kinspan
