#include "host/line_input.h"

#include <limits>
#include <optional>
#include <vector>

#include "text/numbers.h"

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

// A whole number in the int32 range with blanks around it and nothing
// else; a line of blanks alone is an empty answer, 0.
std::optional<std::int32_t> ParseStrictInt32OrBlank(std::string_view text) {
  if (text.find_first_not_of(' ') == std::string_view::npos) return 0;
  std::optional<std::int64_t> number =
      ParseStrictSigned(text, std::numeric_limits<std::int32_t>::min(),
                        std::numeric_limits<std::int32_t>::max());
  if (!number) return std::nullopt;
  return static_cast<std::int32_t>(*number);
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
    if (std::optional<std::int32_t> number = ParseStrictInt32OrBlank(ReadLine(console))) {
      return *number;
    }
    console.WriteLine("Redo from start");
  }
}

}  // namespace kinspan
