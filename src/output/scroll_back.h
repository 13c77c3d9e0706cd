#ifndef KINSPAN_OUTPUT_SCROLL_BACK_H_
#define KINSPAN_OUTPUT_SCROLL_BACK_H_

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace kinspan {

// The most screen rows a report keeps for reading back.
inline constexpr std::size_t kScrollBackRows = 100000;

// The rows a report wrote on the screen, oldest first, as the screen showed
// them: a line longer than the screen is as many rows as it took there.
// Only the newest `capacity` rows are kept.
class ScrollBack {
 public:
  explicit ScrollBack(std::size_t capacity = kScrollBackRows) : capacity_(capacity) {}

  // Adds one written line (code page 437, no line end); an empty line is
  // one empty row.
  void AddLine(std::string_view line);
  void Clear() { rows_.clear(); }

  std::size_t size() const { return rows_.size(); }
  bool empty() const { return rows_.empty(); }
  // Row `index`, 0 the oldest kept; at most kScreenColumns glyphs.
  const std::string& Row(std::size_t index) const { return rows_[index]; }

 private:
  void AddRow(std::string row);

  std::size_t capacity_;
  std::deque<std::string> rows_;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_SCROLL_BACK_H_
