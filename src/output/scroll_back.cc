#include "output/scroll_back.h"

#include <algorithm>

#include "host/console.h"

namespace kinspan {

void ScrollBack::AddLine(std::string_view line) {
  // The screen's pending wrap: a line of exactly 80 glyphs is one row.
  constexpr std::size_t kWidth = kScreenColumns;
  do {
    AddRow(std::string(line.substr(0, kWidth)));
    line.remove_prefix(std::min(line.size(), kWidth));
  } while (!line.empty());
}

void ScrollBack::AddRow(std::string row) {
  if (capacity_ == 0) return;
  if (rows_.size() == capacity_) rows_.pop_front();
  rows_.push_back(std::move(row));
}

}  // namespace kinspan
