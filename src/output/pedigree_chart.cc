/*
 * Lays out ancestors over one or more pages, breadth first, through a queue of page starts. LayOut
 * takes the front start, and Page draws the tree from it, queueing a start for each person in the
 * last column whose ancestors go on. Part numbers are worked out from the queue's length, so they
 * hold only while pages are drawn first in, first out.
 */
#include "output/pedigree_chart.h"

#include <algorithm>
#include <cstddef>
#include <deque>

namespace kinspan {

namespace {

class PedigreePages {
 public:
  // With fewer than two columns a page would queue its own first person at the same generation,
  // without end.
  PedigreePages(const PedigreeInput& input, int perPage)
      : input_(input), generations_(std::clamp(input.generations, 1, kMostPedigreeGenerations)),
        perPage_(std::max(2, perPage)) {}

  std::vector<ChartPage> LayOut() {
    queue_.push_back({1, 0, 0});
    std::vector<ChartPage> pages;
    while (!queue_.empty()) {
      const Start start = queue_.front();
      queue_.pop_front();
      pages.push_back(Page(start, static_cast<int>(pages.size()) + 1));
    }
    return pages;
  }

 private:
  // A page's first person: its entry, the generation it is of the
  // pedigree, and the part it came from (0 for the first).
  struct Start {
    std::size_t entry = 1;
    int generation = 0;
    int fromPart = 0;
  };

  bool Known(std::size_t entry) const {
    return entry < input_.ahnentafel.size() && input_.ahnentafel[entry].rin != 0;
  }

  ChartPage Page(const Start& start, int part) {
    const int span = std::min(perPage_, generations_ - start.generation);
    ChartPage page;
    page.flow = ChartFlow::Right;
    page.columns = span;
    page.rows = 1 << (span - 1);
    // The index of each entry's box on this page, by its place in it.
    std::vector<int> boxOf(static_cast<std::size_t>(1) << span, -1);
    for (int g = 0; g < span; ++g) {
      const std::size_t first = static_cast<std::size_t>(1) << g;
      for (std::size_t i = 0; i < first; ++i) {
        const std::size_t entry = (start.entry << g) + i;
        const bool isStart = g == 0;
        // The first person is boxed even when not known, so box 0 is there for the from marker.
        if (!isStart && !Known(entry)) continue;
        const double spread = static_cast<double>(1 << (span - 1 - g));
        // With span 3, column 1 has a spread of 2, giving rows 0.5 and 2.5.
        const double row = (static_cast<double>(i) + 0.5) * spread - 0.5;
        ChartPerson person = Known(entry) ? input_.ahnentafel[entry] : ChartPerson{};
        page.boxes.push_back({static_cast<double>(g), row, std::move(person)});
        const int box = static_cast<int>(page.boxes.size()) - 1;
        boxOf[first + i] = box;
        if (!isStart) {
          // Slots are numbered as entries are, so slot 5 halves to its child, slot 2; -1 means no
          // box to link to.
          const int child = boxOf[(first + i) / 2];
          if (child >= 0) page.links.push_back({ChartLink::Kind::Descent, child, box, -1});
        }
        const bool last = g == span - 1;
        if (last && start.generation + g < generations_ - 1 &&
            (Known(2 * entry) || Known(2 * entry + 1))) {
          // Parts are laid out in the order they are queued.
          const int next = part + static_cast<int>(queue_.size()) + 1;
          // The generation is not advanced, since the person is drawn again in column 0 of the new
          // page.
          queue_.push_back({entry, start.generation + g, part});
          page.markers.push_back({box, true, ContinuedMarker(next)});
        }
      }
    }
    if (start.fromPart != 0) {
      page.markers.push_back({0, false, FromMarker(start.fromPart)});
    }
    return page;
  }

  const PedigreeInput& input_;
  int generations_;
  int perPage_;
  std::deque<Start> queue_;
};

}  // namespace

Chart LayOutPedigree(const PedigreeInput& input, int generationsPerPage) {
  return Chart{input.title, PedigreePages(input, generationsPerPage).LayOut(), {}};
}

}  // namespace kinspan
