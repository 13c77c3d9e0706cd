/*
 * Turns laid-out charts into lines of code page 437 text, 80 columns wide. For each page the cell
 * sizes are measured first, then links, boxes and markers are placed on a grid of characters, and
 * the grid is read out as lines. Lines are kept as the sides on which they leave a cell, so
 * strokes that meet merge into the right corner or tee without either knowing of the other.
 * Measuring and drawing both break a person's text with the same function at the same width, which
 * is what makes the text fit its box.
 */
#include "output/chart_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kinspan {

namespace {

constexpr int kWidth = 80;
constexpr std::size_t kMostNameLines = 3;

// Where a line leaves a character cell.
enum Side : std::uint8_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };

// The code page 437 glyph of a cell that lines leave on the sides given.
char BoxGlyph(std::uint8_t sides) {
  // Indexed by the sum of the Side bits, so the order of the entries is fixed by their values: up
  // and right is 1 + 8 = 9, the corner 0xC0. A cell with a single side gets the full straight
  // stroke.
  static constexpr unsigned char kGlyphs[16] = {
      ' ',  0xB3, 0xB3, 0xB3,   // -, U, D, UD
      0xC4, 0xD9, 0xBF, 0xB4,   // L, UL, DL, UDL
      0xC4, 0xC0, 0xDA, 0xC3,   // R, UR, DR, UDR
      0xC4, 0xC1, 0xC2, 0xC5};  // LR, ULR, DLR, UDLR
  return static_cast<char>(kGlyphs[sides & 15u]);
}

// A page of characters: lines drawn as sides of cells, text over them.
class Canvas {
 public:
  // A zero byte in text_ means no text here, so the lines show through; a blank written as text
  // hides them.
  explicit Canvas(int height)
      : sides_(static_cast<std::size_t>(height), std::vector<std::uint8_t>(kWidth, 0)),
        text_(static_cast<std::size_t>(height), std::string(kWidth, '\0')) {}

  void Horizontal(int row, int x1, int x2) {
    if (x1 > x2) std::swap(x1, x2);
    // The end cells get only their inward side, which lets another stroke complete them: columns 2
    // to 4 give right, both, left. A stroke of one cell adds nothing.
    for (int x = x1; x <= x2; ++x) {
      if (x > x1) Add(row, x, kLeft);
      if (x < x2) Add(row, x, kRight);
    }
  }
  void Vertical(int column, int y1, int y2) {
    if (y1 > y2) std::swap(y1, y2);
    for (int y = y1; y <= y2; ++y) {
      if (y > y1) Add(y, column, kUp);
      if (y < y2) Add(y, column, kDown);
    }
  }
  // Joins (x1, y1) to (x2, y2): across, down and across again at column
  // `bend` when `acrossFirst`; else down, across and down at row `bend`.
  void Elbow(int x1, int y1, int x2, int y2, int bend, bool acrossFirst) {
    // When both ends lie on one row or column, the middle or outer strokes shrink to one cell and
    // vanish, leaving a straight line.
    if (acrossFirst) {
      Horizontal(y1, x1, bend);
      Vertical(bend, y1, y2);
      Horizontal(y2, bend, x2);
    } else {
      Vertical(x1, y1, bend);
      Horizontal(bend, x1, x2);
      Vertical(x2, bend, y2);
    }
  }
  void Box(int x, int y, int width, int height) {
    Horizontal(y, x, x + width - 1);
    Horizontal(y + height - 1, x, x + width - 1);
    Vertical(x, y, y + height - 1);
    Vertical(x + width - 1, y, y + height - 1);
  }
  void Text(int row, int x, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const int column = x + static_cast<int>(i);
      if (Inside(row, column)) text_[Row(row)][static_cast<std::size_t>(column)] = text[i];
    }
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (std::size_t y = 0; y < text_.size(); ++y) {
      std::string line(kWidth, ' ');
      for (std::size_t x = 0; x < line.size(); ++x) {
        line[x] = text_[y][x] != '\0' ? text_[y][x] : BoxGlyph(sides_[y][x]);
      }
      // On a line of blanks the search gives npos, and npos + 1 wraps to 0, so the whole line is
      // erased.
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(std::move(line));
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }

 private:
  bool Inside(int row, int column) const {
    return row >= 0 && column >= 0 && column < kWidth &&
           static_cast<std::size_t>(row) < text_.size();
  }
  static std::size_t Row(int row) { return static_cast<std::size_t>(row); }
  // Cells outside the canvas are dropped, so callers need not clip what they draw.
  void Add(int row, int column, Side side) {
    if (Inside(row, column)) sides_[Row(row)][static_cast<std::size_t>(column)] |= side;
  }

  std::vector<std::vector<std::uint8_t>> sides_;
  std::vector<std::string> text_;
};

// The sizes of one chart's cells in characters.
struct Cells {
  int cellWidth = 40;
  int boxWidth = 36;
  int boxHeight = 4;
  int cellHeight = 7;
  int left = 0;  // the column of the grid's left edge
};

Cells CellsFor(const Chart& chart, const ChartPage& page) {
  Cells cells;
  if (page.flow == ChartFlow::Right) {
    cells.cellWidth = kWidth / 4;
    cells.boxWidth = cells.cellWidth - 2;
  }
  int lines = 1;
  // Takes the tallest box of the whole chart, not just of this page, so that parts with the same
  // flow get boxes of one height.
  for (const ChartPage& each : chart.pages) {
    for (const ChartBox& box : each.boxes) {
      lines = std::max(lines, static_cast<int>(BoxLines(box.person, cells.boxWidth - 2).size()));
    }
  }
  cells.boxHeight = lines + 2;
  // Flowing down, two columns of 40 fill the page and put the first box at column 2. Flowing
  // right, box heights of 4 and 5 both give cells of 6 rows, so half a row is 3.
  if (page.flow == ChartFlow::Down) {
    // A gap of three rows: a marker's, the bend's and one to come down.
    cells.cellHeight = cells.boxHeight + 3;
    cells.left = (kWidth - page.columns * cells.cellWidth) / 2 +
                 (cells.cellWidth - cells.boxWidth) / 2;
  } else {
    // Even, so that a box centred between two rows starts on a whole one.
    cells.cellHeight = cells.boxHeight + 1 + (cells.boxHeight + 1) % 2;
  }
  return cells;
}

class PageDrawer {
 public:
  PageDrawer(const ChartPage& page, const Cells& cells) : page_(page), cells_(cells) {
    // A marker before a box in the first row needs a row above it. Top() still counts from 0 here,
    // and once top_ is 1 no box can match again.
    for (const ChartMarker& marker : page.markers) {
      if (!marker.after && Top(page.boxes[static_cast<std::size_t>(marker.box)]) == 0) top_ = 1;
    }
  }

  std::vector<std::string> Draw() const {
    // The last row needs no gap below it: two rows of cells 7 high with boxes 4 high take 14 - 3 =
    // 11 lines, plus one for each marker row at the top or bottom.
    const int height = top_ + page_.rows * cells_.cellHeight - (cells_.cellHeight - cells_.boxHeight) +
                       (AnyMarkerAfterLastRow() ? 1 : 0);
    Canvas canvas(std::max(1, height));
    // Sides accumulate and text has its own layer, so links and boxes could go in either order;
    // only text over text is won by the later.
    for (const ChartLink& link : page_.links) DrawLink(canvas, link);
    for (const ChartBox& box : page_.boxes) DrawBox(canvas, box);
    for (const ChartMarker& marker : page_.markers) DrawMarker(canvas, marker);
    return canvas.Lines();
  }

 private:
  int Left(const ChartBox& box) const {
    return cells_.left + static_cast<int>(std::lround(box.column * cells_.cellWidth));
  }
  int Top(const ChartBox& box) const {
    return top_ + static_cast<int>(std::floor(box.row * cells_.cellHeight));
  }
  int Right(const ChartBox& box) const { return Left(box) + cells_.boxWidth - 1; }
  int Bottom(const ChartBox& box) const { return Top(box) + cells_.boxHeight - 1; }
  int CentreX(const ChartBox& box) const { return Left(box) + cells_.boxWidth / 2; }
  int MiddleY(const ChartBox& box) const { return Top(box) + cells_.boxHeight / 2; }
  const ChartBox& BoxAt(int index) const { return page_.boxes[static_cast<std::size_t>(index)]; }

  bool AnyMarkerAfterLastRow() const {
    return std::any_of(page_.markers.begin(), page_.markers.end(), [&](const ChartMarker& m) {
      return m.after && BoxAt(m.box).row + 1 >= page_.rows;
    });
  }

  void DrawBox(Canvas& canvas, const ChartBox& box) const {
    canvas.Box(Left(box), Top(box), cells_.boxWidth, cells_.boxHeight);
    const std::vector<std::string> lines = BoxLines(box.person, cells_.boxWidth - 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      canvas.Text(Top(box) + 1 + static_cast<int>(i), Left(box) + 1, lines[i]);
    }
  }

  void DrawLink(Canvas& canvas, const ChartLink& link) const {
    const ChartBox& from = BoxAt(link.from);
    const ChartBox& to = BoxAt(link.to);
    if (link.kind == ChartLink::Kind::Marriage) {
      canvas.Horizontal(MiddleY(from), Right(from), Left(to));
      return;
    }
    if (page_.flow == ChartFlow::Right) {
      // The bend is in the column just left of the target, so links from one box to targets in the
      // same column share their first stroke.
      canvas.Elbow(Right(from), MiddleY(from), Left(to), MiddleY(to), Left(to) - 1, true);
      return;
    }
    // With Top(to) at 7 the bend is on row 5, leaving row 6 to come down and row 4, under the
    // upper box, for a marker.
    const int bend = Top(to) - 2;
    if (link.partner < 0) {
      canvas.Elbow(CentreX(from), Bottom(from), CentreX(to), Top(to), bend, false);
      return;
    }
    // From the middle of the marriage line.
    const int middle = (Right(from) + Left(BoxAt(link.partner)) + 1) / 2;
    // Starting on the marriage line's own row makes the tee there. Boxes ending at column 37 and
    // starting at 42 give (37 + 42 + 1) / 2 = 40.
    canvas.Elbow(middle, MiddleY(from), CentreX(to), Top(to), bend, false);
  }

  void DrawMarker(Canvas& canvas, const ChartMarker& marker) const {
    const ChartBox& box = BoxAt(marker.box);
    const int row = marker.after ? Bottom(box) + 1 : Top(box) - 1;
    const int width = static_cast<int>(marker.text.size());
    // Two columns right of the centre keeps the text clear of a link there. Below, a text that
    // would pass the right edge is moved left.
    const int x = page_.flow == ChartFlow::Down ? CentreX(box) + 2 : Left(box) + 1;
    canvas.Text(row, std::max(0, std::min(x, kWidth - width)), marker.text);
  }

  const ChartPage& page_;
  Cells cells_;
  int top_ = 0;
};

std::string Centred(const std::string& text) {
  const int pad = std::max(0, (kWidth - static_cast<int>(text.size())) / 2);
  return std::string(static_cast<std::size_t>(pad), ' ') + text;
}

void AddChart(const Chart& chart, std::vector<std::string>* lines) {
  if (!chart.title.empty()) {
    for (const std::string& line : WrapText(chart.title, kWidth)) lines->push_back(Centred(line));
    lines->push_back("");
  }
  const std::size_t count = chart.pages.size();
  for (std::size_t p = 0; p < count; ++p) {
    if (count > 1) {
      if (p > 0) lines->push_back("");
      lines->push_back("Part " + std::to_string(p + 1) + " of " + std::to_string(count));
    }
    const ChartPage& page = chart.pages[p];
    const std::vector<std::string> drawn = PageDrawer(page, CellsFor(chart, page)).Draw();
    lines->insert(lines->end(), drawn.begin(), drawn.end());
  }
  if (!chart.caption.empty()) lines->push_back("");
  for (const std::string& caption : chart.caption) {
    for (std::string& line : WrapText(caption, kWidth)) lines->push_back(std::move(line));
  }
}

}  // namespace

std::vector<std::string> WrapText(std::string text, int width) {
  // At least 1, since a width of 0 would cut nothing off and the loop would never end.
  const auto w = static_cast<std::size_t>(std::max(1, width));
  std::vector<std::string> lines;
  while (text.size() > w) {
    // The search includes position w, so a word that ends exactly at the width stays whole. A
    // blank at position 0 is no use as a cut, as it would take nothing away.
    std::size_t cut = text.rfind(' ', w);
    if (cut == std::string::npos || cut == 0) cut = w;
    lines.push_back(text.substr(0, cut));
    text.erase(0, cut);
    // If only blanks remain the search gives npos, and the minimum then clears the text.
    text.erase(0, std::min(text.size(), text.find_first_not_of(' ')));
  }
  lines.push_back(std::move(text));
  return lines;
}

std::vector<std::string> BoxLines(const ChartPerson& person, int width) {
  std::vector<std::string> lines;
  if (person.rin == 0) return lines;
  const auto w = static_cast<std::size_t>(std::max(1, width));
  std::vector<std::string> name = WrapText(person.name, width);
  if (name.size() > kMostNameLines) {
    // The rest on the last line, cut at the width.
    std::string rest;
    for (std::size_t i = kMostNameLines - 1; i < name.size(); ++i) {
      rest += (rest.empty() ? "" : " ") + name[i];
    }
    name.resize(kMostNameLines - 1);
    name.push_back(rest.substr(0, w));
  }
  lines.insert(lines.end(), name.begin(), name.end());
  const std::string rin = "RIN " + std::to_string(person.rin);
  // Years and RIN share a line only with two blanks or more between them: at width 16, "1800-1870"
  // and "RIN 7" need 9 + 2 + 5 = 16 and just fit.
  if (person.years.empty()) {
    lines.push_back(rin);
  } else if (person.years.size() + 2 + rin.size() <= w) {
    lines.push_back(person.years + std::string(w - person.years.size() - rin.size(), ' ') + rin);
  } else {
    lines.push_back(person.years.substr(0, w));
    lines.push_back(rin);
  }
  return lines;
}

std::vector<std::string> ChartTextLines(std::span<const Chart> charts) {
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < charts.size(); ++i) {
    if (i > 0) lines.push_back("");
    AddChart(charts[i], &lines);
  }
  return lines;
}

}  // namespace kinspan
