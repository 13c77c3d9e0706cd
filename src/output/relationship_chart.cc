/*
 * Turns a relationship into chart pages of boxes, links and markers. LayOutRelationshipChart fixes
 * the columns and rows first, since Builder makes its pages up front, then adds the top and walks
 * each line downward. The Placed that Add returns for one person becomes the parent end of the
 * next link, so a parent is added before its child.
 */
#include "output/relationship_chart.h"

#include <algorithm>

namespace kinspan {

namespace {

// Where `count` things stand in a chart `columns` wide: side by side from
// the left when they fill it, else centred.
double FirstColumn(int count, int columns) {
  // One box in two columns stands at 0.5, halfway between them.
  return count >= columns ? 0.0 : (columns - count) / 2.0;
}

class Builder {
 public:
  Builder(int columns, int rows, int perPage) : perPage_(perPage) {
    // Rounds up: 7 rows at 3 a page make 3 pages, the last with 1 row.
    const int pages = (rows + perPage - 1) / perPage;
    pages_.resize(static_cast<std::size_t>(pages));
    for (int p = 0; p < pages; ++p) {
      ChartPage& page = pages_[static_cast<std::size_t>(p)];
      page.columns = columns;
      page.rows = std::min(perPage, rows - p * perPage);
    }
  }

  // A box at a row of the whole chart; its page and the index there.
  struct Placed {
    int page = 0;
    int box = 0;
  };
  Placed Add(double column, int row, const ChartPerson& person) {
    const int page = row / perPage_;
    ChartPage& on = pages_[static_cast<std::size_t>(page)];
    on.boxes.push_back({column, static_cast<double>(row - page * perPage_), person});
    // Boxes are only ever appended, so this index stays good for later links and markers.
    return {page, static_cast<int>(on.boxes.size()) - 1};
  }

  // A parent to a child: a line on one page, markers across two.
  void Descend(Placed parent, int partner, Placed child) {
    // Box indexes count within one page, so a link cannot join boxes on two pages.
    if (parent.page == child.page) {
      PageOf(child).links.push_back({ChartLink::Kind::Descent, parent.box, child.box, partner});
      return;
    }
    PageOf(parent).markers.push_back({parent.box, true, ContinuedMarker(child.page + 1)});
    PageOf(child).markers.push_back({child.box, false, FromMarker(parent.page + 1)});
  }

  ChartPage& PageOf(Placed placed) { return pages_[static_cast<std::size_t>(placed.page)]; }
  std::vector<ChartPage> Take() { return std::move(pages_); }

 private:
  int perPage_;
  std::vector<ChartPage> pages_;
};

}  // namespace

Chart LayOutRelationshipChart(const RelationshipChartInput& input, int generationsPerPage) {
  std::vector<const std::vector<ChartPerson>*> lines;
  for (const auto* line : {&input.lineA, &input.lineB}) {
    if (!line->empty()) lines.push_back(line);
  }
  // An empty top still counts as one, for the blank box that stands in for it below.
  const int topCount = std::clamp(static_cast<int>(input.top.size()), 1, 2);
  const int columns = std::max(topCount, static_cast<int>(lines.size()));
  std::size_t longest = 0;
  for (const auto* line : lines) longest = std::max(longest, line->size());
  // At least two rows a page keep the first children on the top's page, where `partner` is a valid
  // box index.
  Builder builder(columns, 1 + static_cast<int>(longest), std::max(2, generationsPerPage));

  std::vector<Builder::Placed> top;
  const double topColumn = FirstColumn(topCount, columns);
  for (int i = 0; i < static_cast<int>(input.top.size()) && i < 2; ++i) {
    top.push_back(builder.Add(topColumn + i, 0, input.top[static_cast<std::size_t>(i)]));
  }
  if (top.empty()) top.push_back(builder.Add(topColumn, 0, ChartPerson{}));
  const int partner = top.size() == 2 ? top[1].box : -1;
  if (partner >= 0) {
    builder.PageOf(top[0]).links.push_back(
        {ChartLink::Kind::Marriage, top[0].box, top[1].box, -1});
  }

  const double lineColumn = FirstColumn(static_cast<int>(lines.size()), columns);
  for (std::size_t l = 0; l < lines.size(); ++l) {
    Builder::Placed parent = top[0];
    int parentPartner = partner;
    for (std::size_t g = 0; g < lines[l]->size(); ++g) {
      const Builder::Placed child = builder.Add(lineColumn + static_cast<double>(l),
                                                static_cast<int>(g) + 1, (*lines[l])[g]);
      builder.Descend(parent, parentPartner, child);
      parent = child;
      // Only the first child hangs from the couple; further down there is a single parent.
      parentPartner = -1;
    }
  }
  return Chart{input.title, builder.Take(), input.words};
}

}  // namespace kinspan
