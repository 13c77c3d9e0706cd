#include "shell/progress_line.h"

#include <ostream>

namespace kinspan {

void ProgressLine::Show(std::size_t number) {
  if (!shown_) return;
  // The numbers only grow, so each text covers the one before it.
  const std::string text = "report " + std::to_string(number) + " of " + std::to_string(total_);
  width_ = text.size();
  err_ << '\r' << text << std::flush;
}

void ProgressLine::Clear() {
  if (!shown_ || width_ == 0) return;
  err_ << '\r' << std::string(width_, ' ') << '\r' << std::flush;
  width_ = 0;
}

}  // namespace kinspan
