#include "tui/line_input.h"

#include <algorithm>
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

// The typed line on the screen: where each character landed, so an edit
// redraws only what changed and the text follows the wraps and scrolls of
// its own echo.
class LineEcho {
 public:
  explicit LineEcho(Console& console) : console_(console) {}

  // Leaves the console cursor just after the last character, as typing
  // it would, wrap pending included, for the line end.
  void Finish(const std::string& text) {
    if (!atEnd_ && !text.empty()) Put(text.size() - 1, text.back());
    atEnd_ = true;
  }

  // Redraws `now` over `before` and puts the cursor on character `cursor`.
  void Show(const std::string& before, const std::string& now, std::size_t cursor) {
    std::size_t common = std::min(before.size(), now.size());
    std::size_t from = 0;
    while (from < common && before[from] == now[from]) ++from;
    for (std::size_t k = from; k < common; ++k) Put(k, now[k]);
    for (std::size_t k = common; k < now.size(); ++k) Append(now, k);
    while (spots_.size() > now.size()) Unecho();
    PlaceCursor(cursor);
  }

 private:
  // Overwrites character k where it stands.
  void Put(std::size_t k, char c) {
    const ScreenSpot& spot = spots_[k];
    atEnd_ = false;
    if (spot.row < 1) return;  // scrolled off the top
    console_.Locate(spot.row, spot.column);
    console_.Write(std::string_view(&c, 1));
  }

  // Echoes character k after the last one. When the cursor has moved
  // away, the last character is written again first, so the new one
  // lands (wraps, scrolls) as if typed right after it.
  void Append(const std::string& text, std::size_t k) {
    if (!atEnd_ && k > 0) Put(k - 1, text[k - 1]);
    Echo(text[k]);
    atEnd_ = true;
  }

  // Echoes one character and notes where it landed. A character written
  // while a wrap is pending after column 80 lands in column 1 of the next
  // row; a wrap from row 24 scrolls what was echoed before it up one row.
  void Echo(char c) {
    int row = console_.CursorRow();
    int column = console_.CursorColumn();
    console_.Write(std::string_view(&c, 1));
    bool wrapped = column == kScreenColumns && console_.CursorColumn() == 2;
    if (!wrapped) {
      spots_.push_back({row, column});
      return;
    }
    if (row == kScreenRows - 1 && console_.CursorRow() == row) {
      for (ScreenSpot& spot : spots_) --spot.row;
    }
    spots_.push_back({console_.CursorRow(), 1});
  }

  // Blanks the last character and leaves the cursor where it stood, which
  // is where the next one lands.
  void Unecho() {
    const ScreenSpot spot = spots_.back();
    spots_.pop_back();
    atEnd_ = true;
    if (spot.row < 1) return;
    console_.Locate(spot.row, spot.column);
    console_.Write(" ");
    console_.Locate(spot.row, spot.column);
  }

  void PlaceCursor(std::size_t cursor) {
    if (cursor < spots_.size()) {
      const ScreenSpot& spot = spots_[cursor];
      if (spot.row >= 1) console_.Locate(spot.row, spot.column);
      atEnd_ = false;
      return;
    }
    if (atEnd_ || spots_.empty()) return;
    const ScreenSpot& last = spots_.back();
    if (last.row < 1) return;
    if (last.column < kScreenColumns) {
      console_.Locate(last.row, last.column + 1);
      atEnd_ = true;
    } else {
      // Shown at the start of the next row, or on the last character on
      // row 24, which is a scroll away from the next; the wrap itself is
      // left to the next character or the line end (see Finish).
      console_.Locate(last.row < kScreenRows - 1 ? last.row + 1 : last.row,
                      last.row < kScreenRows - 1 ? 1 : last.column);
    }
  }

  Console& console_;
  std::vector<ScreenSpot> spots_;
  bool atEnd_ = true;  // the cursor is where the next character lands
};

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

LineKeyOutcome ApplyLineKey(LineEditState& state, KeyCode key) {
  std::string& text = state.text;
  std::size_t& cursor = state.cursor;
  switch (key) {
    case kKeyEnter:
      return LineKeyOutcome::Done;
    case kKeyBackspace:
      if (cursor == 0) return LineKeyOutcome::Ignored;
      text.erase(--cursor, 1);
      return LineKeyOutcome::Changed;
    case kKeyDelete:
      if (cursor == text.size()) return LineKeyOutcome::Ignored;
      text.erase(cursor, 1);
      return LineKeyOutcome::Changed;
    case kKeyLeft:
      if (cursor == 0) return LineKeyOutcome::Ignored;
      --cursor;
      return LineKeyOutcome::Changed;
    case kKeyRight:
      if (cursor == text.size()) return LineKeyOutcome::Ignored;
      ++cursor;
      return LineKeyOutcome::Changed;
    case kKeyHome:
      cursor = 0;
      return LineKeyOutcome::Changed;
    case kKeyEnd:
      cursor = text.size();
      return LineKeyOutcome::Changed;
    case kKeyInsert:
      state.overtype = !state.overtype;
      return LineKeyOutcome::Changed;
    case kKeyEscape:
      text.clear();
      cursor = 0;
      return LineKeyOutcome::Changed;
    default:
      break;
  }
  // Extended keys and other control keys are not part of a line.
  if (key < 32 || key > 255) return LineKeyOutcome::Ignored;
  const char c = static_cast<char>(key);
  if (state.overtype && cursor < text.size()) {
    text[cursor++] = c;
    return LineKeyOutcome::Changed;
  }
  if (text.size() == kMaxLineLength) return LineKeyOutcome::Full;
  text.insert(cursor++, 1, c);
  return LineKeyOutcome::Changed;
}

std::string ReadLine(Console& console) {
  LineEditState state;
  LineEcho echo(console);
  const bool cursorWasVisible = console.CursorVisible();
  console.SetCursorVisible(true);
  for (;;) {
    const std::string before = state.text;
    const bool overtype = state.overtype;
    LineKeyOutcome outcome = ApplyLineKey(state, console.WaitKey());
    if (outcome == LineKeyOutcome::Done) break;
    if (outcome == LineKeyOutcome::Full) console.Beep();
    if (outcome != LineKeyOutcome::Changed) continue;
    echo.Show(before, state.text, state.cursor);
    if (state.overtype != overtype) {
      if (state.overtype) {
        console.SetCursorShape(1, 7);
      } else {
        console.SetCursorShape(6, 7);
      }
    }
  }
  if (state.overtype) console.SetCursorShape(6, 7);
  echo.Finish(state.text);
  console.NewLine();
  console.SetCursorVisible(cursorWasVisible);
  return state.text;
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
