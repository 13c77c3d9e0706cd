#ifndef KINSPAN_OUTPUT_SCREEN_SINK_H_
#define KINSPAN_OUTPUT_SCREEN_SINK_H_

#include <vector>

#include "host/console.h"
#include "output/report_sink.h"

namespace kinspan {

// The report on the screen as it has always been written: the title clears
// the screen, puts "Hit any key to quit" on row 25 and the title on row 1;
// every other line is written below the one before, an empty line being a
// line end alone, and the screen scrolls above the prompt.
class ScreenSink : public ReportSink {
 public:
  explicit ScreenSink(Console& screen) : screen_(screen) {}
  Status Emit(const ReportEvent& event) override;
  Status EmitLines(const ReportEvent& event, std::span<const MarkedText> lines) override;

 private:
  Console& screen_;
  std::vector<MarkedText> lines_;  // reused by Emit
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_SCREEN_SINK_H_
