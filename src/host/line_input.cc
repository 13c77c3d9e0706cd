#include "host/line_input.h"

#include <limits>
#include <vector>

namespace kinspan {

namespace {

// BASIC's line editor held at most 255 characters.
constexpr std::size_t kMaxLineLength = 255;

struct ScreenSpot {
  int row;
  int column;
};

// Echoes one character and notes where it landed. A character written
// while a wrap is pending after column 80 lands in column 1 of the next
// row; a wrap from row 24 scrolls what was echoed before it up one row.
void Echo(Console& console, char c, std::vector<ScreenSpot>* spots) {
  int row = console.CursorRow();
  int column = console.CursorColumn();
  console.Write(std::string_view(&c, 1));
  bool wrapped = column == kScreenColumns && console.CursorColumn() == 2;
  if (!wrapped) {
    spots->push_back({row, column});
    return;
  }
  if (row == kScreenRows - 1 && console.CursorRow() == row) {
    for (ScreenSpot& spot : *spots) --spot.row;
  }
  spots->push_back({console.CursorRow(), 1});
}

// Blanks the character at `spot` and leaves the cursor there.
void Unecho(Console& console, const ScreenSpot& spot) {
  if (spot.row < 1) return;  // scrolled off the top
  console.Locate(spot.row, spot.column);
  console.Write(" ");
  console.Locate(spot.row, spot.column);
}

// Optional blanks, an optional sign, digits, optional blanks; nothing else.
// A line of blanks alone is an empty answer.
bool ParseNumber(std::string_view text, std::int32_t* number) {
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  };
  skipBlanks();
  if (pos == text.size()) {
    *number = 0;
    return true;
  }
  bool negative = false;
  if (text[pos] == '+' || text[pos] == '-') negative = text[pos++] == '-';
  std::int64_t value = 0;
  std::size_t firstDigit = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos++] - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return false;
  }
  if (pos == firstDigit) return false;
  skipBlanks();
  if (pos != text.size()) return false;
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return false;
  *number = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

std::string ReadLine(Console& console) {
  std::string line;
  std::vector<ScreenSpot> spots;
  const bool cursorWasVisible = console.CursorVisible();
  console.SetCursorVisible(true);
  for (;;) {
    KeyCode key = console.WaitKey();
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        Unecho(console, spots.back());
        spots.pop_back();
      }
    } else if (key >= 32 && key <= 255) {
      if (line.size() == kMaxLineLength) {
        console.Beep();
        continue;
      }
      line.push_back(static_cast<char>(key));
      Echo(console, line.back(), &spots);
    }
    // Extended keys and other control keys are not part of a line.
  }
  console.NewLine();
  console.SetCursorVisible(cursorWasVisible);
  return line;
}

std::int32_t ReadNumber(Console& console, std::string_view prompt) {
  for (;;) {
    console.Write(prompt);
    console.Write("? ");
    std::int32_t number = 0;
    if (ParseNumber(ReadLine(console), &number)) return number;
    console.WriteLine("Redo from start");
  }
}

}  // namespace kinspan
