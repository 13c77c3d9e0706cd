/*
 * Lets the user page through the rows kept from a report, on top of the current screen.
 * ShowReportView saves the screen, applies the opening key to the last page, then draws, waits and
 * scrolls in a loop until it is left, and restores what it saved. The only scrolling state is the
 * index of the top row, counted from 0; ScrolledTop keeps it in range, and Draw and the key line
 * work out the rest from it.
 */
#include "shell/report_view.h"

#include <algorithm>

#include "host/screen_buffer.h"
#include "shell/window.h"

namespace kinspan {

namespace {

constexpr std::size_t kPage = kReportViewRows;
constexpr char kKeyHelp[] = "PgUp PgDn \x18 \x19 Home End: scroll    Enter or Esc: back";

// The largest top that still fills a page: 100 rows give 100 - 23 = 77. The comparison keeps the
// unsigned subtraction from wrapping round when there are fewer rows.
std::size_t LastTop(std::size_t rows) { return rows > kPage ? rows - kPage : 0; }

// Filling the full width overwrites whatever the row held before, so no separate clear is needed;
// longer text is cut.
std::string Padded(std::string text) {
  text.resize(kScreenColumns, ' ');
  return text;
}

void Draw(Console& console, const ScrollBack& back, std::size_t top,
          const ReportViewColours& colours) {
  SetColours(console, colours.text);
  // The loop goes one row past the report to blank row 24, where text of the closing screen would
  // otherwise show through.
  for (int row = 1; row <= kReportViewRows + 1; ++row) {
    std::size_t index = top + static_cast<std::size_t>(row - 1);
    bool shown = row <= kReportViewRows && index < back.size();
    console.Locate(row, 1);
    console.Write(Padded(shown ? back.Row(index) : ""));
  }
  SetColours(console, colours.keys);
  console.Locate(kReportViewKeyRow, 1);
  console.Write(ReportViewKeyLine(top, back.size()));
  console.SetShortScreenLastRow(kReportViewKeyRow);
}

}  // namespace

bool IsScrollKey(KeyCode key) {
  switch (key) {
    case kKeyPageUp:
    case kKeyPageDown:
    case kKeyUp:
    case kKeyDown:
    case kKeyHome:
    case kKeyEnd:
      return true;
    default:
      return false;
  }
}

std::size_t ScrolledTop(std::size_t top, std::size_t rows, KeyCode key) {
  const std::size_t last = LastTop(rows);
  // A top past the end is brought back first, so the key acts on a page that can really be shown.
  top = std::min(top, last);
  switch (key) {
    case kKeyPageUp:
      return top > kPage ? top - kPage : 0;
    case kKeyPageDown:
      return std::min(top + kPage, last);
    case kKeyUp:
      return top > 0 ? top - 1 : 0;
    case kKeyDown:
      return std::min(top + 1, last);
    case kKeyHome:
      return 0;
    case kKeyEnd:
      return last;
    default:
      return top;
  }
}

std::string ReportViewKeyLine(std::size_t top, std::size_t rows) {
  std::string position;
  if (rows > 0) {
    std::size_t bottom = std::min(top + kPage, rows);
    position =
        std::to_string(top + 1) + "-" + std::to_string(bottom) + " of " + std::to_string(rows);
  }
  std::string line = " ";
  line += kKeyHelp;
  std::size_t room = kScreenColumns - 1;  // a blank after the position
  // The position is right-aligned, and left out if it would not fit with a blank before it. For
  // "1-23 of 250", 79 - 53 - 11 = 15 blanks put it at index 68.
  if (line.size() + 1 + position.size() <= room) {
    line.append(room - line.size() - position.size(), ' ');
    line += position;
  }
  return Padded(line);
}

bool ShowReportView(Console& console, const ScrollBack& back, KeyCode openingKey,
                    const ReportViewColours& colours) {
  if (back.empty()) return false;
  ScreenBuffer closing;
  // Saved before the cursor is hidden, so that restoring also brings back the cursor's own state.
  if (!console.SaveScreen(&closing)) return false;
  console.SetCursorVisible(false);
  // With 60 rows the last page has top 37, so opening with PgUp starts at 14, which shows row 15
  // first.
  std::size_t top = ScrolledTop(LastTop(back.size()), back.size(), openingKey);
  for (;;) {
    Draw(console, back, top, colours);
    KeyCode key = WaitKey(console);
    if (key == kKeyEnter || key == kKeyEscape) break;
    top = ScrolledTop(top, back.size(), key);
  }
  console.RestoreScreen(closing);
  return true;
}

}  // namespace kinspan
