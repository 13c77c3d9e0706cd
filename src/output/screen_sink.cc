/*
 * Draws report events on a console: Emit formats an event's lines into a reused buffer and hands
 * them to EmitLines, which prepares the screen first when the event is a title.
 */
#include "output/screen_sink.h"

#include "output/report_lines.h"

namespace kinspan {

Status ScreenSink::Emit(const ReportEvent& event) {
  return EmitLines(event, FormatReportLines(event, &lines_));
}

Status ScreenSink::EmitLines(const ReportEvent& event, std::span<const MarkedText> lines) {
  if (std::holds_alternative<TitleEvent>(event)) {
    screen_.Clear();
    screen_.Locate(kScreenRows, 25);
    screen_.Write("Hit any key to quit");
    // Row 24 only ever holds the line being written before it scrolls up.
    screen_.SetShortScreenLastRow(kScreenRows);
    // Writing the prompt moved the cursor to the bottom row; the report's lines follow the cursor
    // from here.
    screen_.Locate(1, 1);
  }
  for (const MarkedText& line : lines) {
    if (line.text.empty()) {
      screen_.NewLine();
    } else {
      screen_.WriteLine(line.text);
    }
  }
  return Status::Ok();
}

}  // namespace kinspan
