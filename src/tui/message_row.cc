/*
 * Shows a message on its fixed row, cut to the screen's width, and blanks it again after a key.
 */
#include "tui/message_row.h"

namespace kinspan {

namespace {

constexpr std::string_view kCutMark = "...";

void WriteBlanks(Console& console, int count) {
  console.Locate(kMessageRow, 1);
  console.Write(std::string(static_cast<std::size_t>(count), ' '));
}

}  // namespace

std::string FitToRow(std::string_view text) {
  constexpr auto kColumns = static_cast<std::size_t>(kScreenColumns);
  if (text.size() <= kColumns) return std::string(text);
  // With 80 columns the mark takes 3 and the last 77 characters of the text follow.
  return std::string(kCutMark) += text.substr(text.size() - (kColumns - kCutMark.size()));
}

void ShowRowMessage(Console& console, std::string_view text, const MessageRowStyle& style) {
  if (style.blankBefore > 0) {
    SetColours(console, style.normal);
    WriteBlanks(console, style.blankBefore);
  }
  const std::string line = FitToRow(text);
  console.Locate(kMessageRow, 1);
  SetColours(console, style.message);
  console.Write(line);
  SetColours(console, style.normal);
  console.WaitKey();
  // Counts the fitted line, not the text, so the blanks never run past the row.
  WriteBlanks(console, style.blankAfter > 0 ? style.blankAfter : static_cast<int>(line.size()));
}

}  // namespace kinspan
