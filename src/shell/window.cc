/*
 * Draws a framed text window on a character console and, depending on the mode, runs it as a menu
 * or waits for a key. ShowWindow measures the box and picks the frame first, so a bad position or
 * edge is refused before drawing starts. The resulting geometry feeds both the drawing helpers and
 * the menu loop, which repaints single item rows in place. The outcome goes back to the caller in
 * the `selected` field of the spec. Rows, columns and item numbers count from 1.
 */
#include "shell/window.h"

#include <algorithm>
#include <cstddef>

#include "host/fatal_error.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

struct FrameGlyphs {
  char topLeft;
  char topRight;
  char bottomLeft;
  char bottomRight;
  char vertical;
  char horizontal;
};

// Code page 437 box-drawing characters.
constexpr FrameGlyphs kBlankFrame{' ', ' ', ' ', ' ', ' ', ' '};
constexpr FrameGlyphs kSingleFrame{'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'};
constexpr FrameGlyphs kDoubleFrame{'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'};

// The box as laid out on the screen; `width` is the longest item's length.
struct Geometry {
  int top;
  int left;
  int bottom;
  int right;
  int width;
  int itemCount;
};

// Turns the item list into inclusive screen bounds. The frame adds two rows, and a border plus a
// blank on each side adds four columns: five items of width 35 at top 11, left 20 give bottom 17
// and right 58. The narrowing casts at the end rely on the screen check before them.
Geometry Measure(const WindowSpec& spec, const std::vector<std::string>& items) {
  if (items.empty()) throw FatalError("Error: Windows - text array dimensioned incorrectly");
  std::size_t width = 0;
  for (const std::string& item : items) width = std::max(width, item.size());
  // Wide arithmetic: a list too long or an item too wide for any screen
  // must be refused, not wrap around.
  long long bottom = static_cast<long long>(spec.top) + static_cast<long long>(items.size()) + 1;
  long long right = static_cast<long long>(spec.left) + static_cast<long long>(width) + 3;
  if (spec.top < 1 || spec.left < 1 || bottom > kScreenRows || right > kScreenColumns) {
    throw FatalError("Error: Windows - part of window is off screen");
  }
  return Geometry{spec.top,
                  spec.left,
                  static_cast<int>(bottom),
                  static_cast<int>(right),
                  static_cast<int>(width),
                  static_cast<int>(items.size())};
}

FrameGlyphs FrameFor(int edge) {
  switch (edge) {
    case 0:
      return kBlankFrame;
    case 1:
      return kSingleFrame;
    case 2:
      return kDoubleFrame;
    default:
      throw FatalError("Error: Windows - Edge line type incorrect");
  }
}

// Returns exactly `width` characters, so repainting an item covers its full width on the row.
// Callers pass the longest item's length, so their items are padded, not cut.
std::string Fitted(const std::string& text, int width) {
  std::string fitted = text.substr(0, static_cast<std::size_t>(width));
  fitted.resize(static_cast<std::size_t>(width), ' ');
  return fitted;
}

void WriteAt(Console& console, int row, int column, int foreground, int background,
             std::string_view text) {
  console.Locate(row, column);
  console.SetColours(foreground, background);
  console.Write(text);
}

// The run of `horizontal` is width + 2 because it also spans the blank on each side of the items;
// with the corners that makes width + 4 columns, ending at box.right.
void DrawEdge(Console& console, const WindowSpec& spec, const Geometry& box, int row,
              char leftCorner, char rightCorner, char horizontal) {
  std::string line(1, leftCorner);
  line.append(static_cast<std::size_t>(box.width) + 2, horizontal);
  line.push_back(rightCorner);
  WriteAt(console, row, box.left, spec.frameFg, spec.frameBg, line);
}

void DrawItemLine(Console& console, const WindowSpec& spec, const Geometry& box,
                  const FrameGlyphs& frame, const std::string& item, int row) {
  WriteAt(console, row, box.left, spec.frameFg, spec.frameBg, std::string(1, frame.vertical));
  // Only the left border is positioned; these writes carry on from where the previous one left the
  // cursor.
  console.SetColours(spec.itemFg, spec.itemBg);
  console.Write(" " + Fitted(item, box.width) + " ");
  console.SetColours(spec.frameFg, spec.frameBg);
  console.Write(std::string(1, frame.vertical));
}

// Centred over the box: (left + right + 1 - length) / 2, rounded down. Text
// that would not fit on the row is cut at the screen's edge rather than
// wrapped onto the next row.
void DrawEdgeText(Console& console, const Geometry& box, int row, std::string_view text,
                  int foreground, int background) {
  if (text.empty()) return;
  // Twice the start column, signed because the text may be longer than the row. Plain division
  // would round a negative value towards zero, hence the separate case: a box from column 1 to 5
  // with 10 characters gives -3, so column -2; three characters are dropped and the rest starts at
  // column 1.
  long long twice =
      static_cast<long long>(box.left) + box.right + 1 - static_cast<long long>(text.size());
  long long column = twice >= 0 ? twice / 2 : -((-twice + 1) / 2);
  if (column < 1) {
    text.remove_prefix(std::min<std::size_t>(text.size(), static_cast<std::size_t>(1 - column)));
    column = 1;
  }
  text = text.substr(0, static_cast<std::size_t>(kScreenColumns - column + 1));
  WriteAt(console, row, static_cast<int>(column), foreground, background, text);
}

void DrawWindow(Console& console, const WindowSpec& spec, const Geometry& box,
                const FrameGlyphs& frame, const std::vector<std::string>& items,
                std::string_view title, std::string_view footer) {
  console.SetCursorVisible(false);
  DrawEdge(console, spec, box, box.top, frame.topLeft, frame.topRight, frame.horizontal);
  for (int i = 1; i <= box.itemCount; ++i) {
    DrawItemLine(console, spec, box, frame, items[static_cast<std::size_t>(i - 1)], box.top + i);
  }
  DrawEdge(console, spec, box, box.bottom, frame.bottomLeft, frame.bottomRight, frame.horizontal);
  // Title and footer overwrite part of the edges, so they must be drawn after them.
  DrawEdgeText(console, box, box.top, title, spec.titleFg, spec.titleBg);
  DrawEdgeText(console, box, box.bottom, footer, spec.footerFg, spec.footerBg);
}

// Each item's hot key: the first character of its text (leading blanks
// dropped, letters as capitals) that no earlier item has taken.
std::vector<unsigned char> AssignHotKeys(const std::vector<std::string>& items) {
  std::vector<unsigned char> hotKeys;
  for (const std::string& item : items) {
    // An item of blanks only gives npos, which skips the loop and ends in the error. Blanks after
    // the first visible character do count as candidates.
    std::size_t start = item.find_first_not_of(' ');
    bool assigned = false;
    for (std::size_t i = start; start != std::string::npos && i < item.size(); ++i) {
      auto c = static_cast<unsigned char>(AsciiUpper(item[i]));
      if (std::find(hotKeys.begin(), hotKeys.end(), c) == hotKeys.end()) {
        // One entry is added per item, so index i belongs to item i + 1, which RunMenu relies on.
        // "Apple" and "Avocado" give A and V.
        hotKeys.push_back(c);
        assigned = true;
        break;
      }
    }
    if (!assigned) throw FatalError("Error: Windows - No unique character");
  }
  return hotKeys;
}

// Repaints only the text of an item, counted from 1; the offset of 2 skips the frame and the blank
// beside it, which keep their colours.
void DrawMenuItem(Console& console, const Geometry& box, const std::vector<std::string>& items,
                  int item, int foreground, int background) {
  WriteAt(console, box.top + item, box.left + 2, foreground, background,
          Fitted(items[static_cast<std::size_t>(item - 1)], box.width));
}

std::int16_t RunMenu(Console& console, const WindowSpec& spec, const Geometry& box,
                     const std::vector<std::string>& items) {
  const int count = box.itemCount;
  int current = (spec.selected >= 1 && spec.selected <= count) ? spec.selected : 1;
  const std::vector<unsigned char> hotKeys = AssignHotKeys(items);
  DrawMenuItem(console, box, items, current, spec.highlightFg, spec.highlightBg);
  int highlighted = current;
  int result = 0;
  // 0 means undecided: a choice is at least 1 and Esc is -1.
  while (result == 0) {
    KeyCode key = WaitKey(console);
    // Hot keys are stored as capitals, so the key must be raised too before it can match.
    key = UpperCaseKey(key);
    if (key == kKeyUp) {
      if (current > 1) --current;
    } else if (key == kKeyDown) {
      if (current < count) ++current;
    } else if (key == kKeyEnter) {
      result = current;
    } else if (key == kKeyEscape) {
      result = kMenuEscape;
    } else if (key < 255) {
      // The bound has to come before this cast, which would cut an extended code down to its low
      // byte.
      auto match = std::find(hotKeys.begin(), hotKeys.end(), static_cast<unsigned char>(key));
      if (match != hotKeys.end()) {
        result = static_cast<int>(match - hotKeys.begin()) + 1;
        // Moving the current item lets the repaint below highlight the choice before the loop
        // ends.
        current = result;
      }
    }
    // Any other extended key is ignored.
    if (current != highlighted) {
      // The old item is restored first, so that the highlight colours are the last ones set when
      // the menu returns.
      DrawMenuItem(console, box, items, highlighted, spec.itemFg, spec.itemBg);
      DrawMenuItem(console, box, items, current, spec.highlightFg, spec.highlightBg);
      highlighted = current;
    }
  }
  return static_cast<std::int16_t>(result);
}

}  // namespace

void ShowWindow(Console& console, WindowSpec& spec, const std::vector<std::string>& items,
                std::string_view title, std::string_view footer) {
  // Read before drawing, which moves the cursor.
  const int row = console.CursorRow();
  const int column = console.CursorColumn();
  const Geometry box = Measure(spec, items);
  const FrameGlyphs frame = FrameFor(spec.edge);
  DrawWindow(console, spec, box, frame, items, title, footer);
  if (spec.mode == kWindowMenu) {
    spec.selected = RunMenu(console, spec, box, items);
  } else if (spec.mode == kWindowWaitForKey) {
    spec.selected = static_cast<std::int16_t>(WaitKey(console));
  } else {
    spec.selected = 0;
  }
  console.Locate(row, column);
}

KeyCode PollKey(Console& console) { return console.PollKey(); }

KeyCode WaitKey(Console& console) {
  // The console blocks until a key comes, so the wait costs no CPU.
  KeyCode key = kNoKey;
  while (key == kNoKey) key = console.WaitKey();
  return key;
}

}  // namespace kinspan
