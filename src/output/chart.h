#ifndef KINSPAN_OUTPUT_CHART_H_
#define KINSPAN_OUTPUT_CHART_H_

#include <cstdint>
#include <string>
#include <vector>

namespace kinspan {

// The charts as plain values: boxes on a grid of cells and the lines
// between them, laid out once and drawn by each drawer in its own units.

// One person's box. Texts are code page 437 bytes, as the database holds
// them; `years` is "1491-1547", "(1650)" or "" as the report shows them.
struct ChartPerson {
  std::int32_t rin = 0;
  std::string name;
  std::string years;
  bool operator==(const ChartPerson&) const = default;
};

// Which way the generations go: parents above their children, or the
// person at the left and the parents of each box to its right.
enum class ChartFlow { Down, Right };

// A box at a cell of the grid: column 0 is the left, row 0 the top; a
// half marks a box centred between two cells.
struct ChartBox {
  double column = 0;
  double row = 0;
  ChartPerson person;
  bool operator==(const ChartBox&) const = default;
};

// A line between boxes, by their index in the page's boxes.
// Marriage: `from` and `to` side by side. Descent, flowing down: from the
// parent `from` (or from the middle of the marriage line of `from` and
// `partner`) to the child `to`. Descent, flowing right: from the child
// `from` to its parent `to`.
struct ChartLink {
  enum class Kind { Marriage, Descent };
  Kind kind = Kind::Descent;
  int from = 0;
  int to = 0;
  int partner = -1;
  bool operator==(const ChartLink&) const = default;
};

// A note beside a box where a line leaves the page or comes onto it:
// after the box (below it, or right of it) or before it.
struct ChartMarker {
  int box = 0;
  bool after = true;
  std::string text;
  bool operator==(const ChartMarker&) const = default;
};

// The markers' words, short enough for the narrowest box.
inline std::string ContinuedMarker(int part) { return "continued: part " + std::to_string(part); }
inline std::string FromMarker(int part) { return "from part " + std::to_string(part); }

// One page of a chart, `columns` cells wide and `rows` cells high.
struct ChartPage {
  ChartFlow flow = ChartFlow::Down;
  int columns = 1;
  int rows = 1;
  std::vector<ChartBox> boxes;
  std::vector<ChartLink> links;
  std::vector<ChartMarker> markers;
  bool operator==(const ChartPage&) const = default;
};

// A chart: its heading, its pages in order, and the lines of words under
// its last page.
struct Chart {
  std::string title;
  std::vector<ChartPage> pages;
  std::vector<std::string> caption;
  bool operator==(const Chart&) const = default;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_CHART_H_
