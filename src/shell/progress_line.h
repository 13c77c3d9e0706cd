#ifndef KINSPAN_SHELL_PROGRESS_LINE_H_
#define KINSPAN_SHELL_PROGRESS_LINE_H_

#include <cstddef>
#include <iosfwd>
#include <string>

namespace kinspan {

// "report 120 of 350" on a terminal, written over itself with a carriage
// return, for a run of many reports. A line that is not shown writes
// nothing at all, so a log file gets none of it.
class ProgressLine {
 public:
  ProgressLine(std::ostream& err, bool shown, std::size_t total)
      : err_(err), shown_(shown && total > 1), total_(total) {}
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;
  ~ProgressLine() { Clear(); }

  // Report `number` (from 1) is being written.
  void Show(std::size_t number);
  // Blanks the line, before a message and at the end.
  void Clear();

 private:
  std::ostream& err_;
  bool shown_;
  std::size_t total_;
  std::size_t width_ = 0;  // of the text on the line now
};

}  // namespace kinspan

#endif  // KINSPAN_SHELL_PROGRESS_LINE_H_
