#ifndef KINSPAN_REPORT_REPORT_WRITER_H_
#define KINSPAN_REPORT_REPORT_WRITER_H_

#include <string>
#include <vector>

#include "database/names.h"
#include "host/console.h"
#include "host/status.h"
#include "output/report_events.h"
#include "output/report_sink.h"
#include "output/screen_sink.h"
#include "report/output_settings.h"

namespace kinspan {

// One report's writing, lent for the run: every event goes to the screen
// (unless `drawScreen` is false), to the report's output (the printer or
// the report file, as the caller chose, or none) and to the observer, when
// there is one. Each event's lines are formatted once, for all of them. The first
// failure of a sink is kept in `failure`, named as the settings'
// destination says ("Printer: out of paper", "Report file PRINT.DAT: disk
// full"), and that sink gets nothing more; the report engine looks at it
// after every step and ends the report.
struct ReportWriter {
  ReportWriter(Console& screen_, const OutputSettings& settings_, ReportSink* output,
               ReportSink* observer = nullptr, bool drawScreen = true);
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  struct Target {
    ReportSink* sink = nullptr;
    std::string failureLead;
    bool failed = false;
  };

  Console& screen;  // also where a fatal error of the index is shown
  const OutputSettings& settings;
  ScreenSink screenSink;
  std::vector<Target> targets;  // the screen first, when it is drawn
  Status failure;
  std::int64_t lines = 0;  // the lines of the events emitted (see LineCount)
  // The RIN field of the relatives' lines (see RinFieldWidth).
  int rinWidth = 6;
  // The lines of the event being written, reused from event to event,
  // and the buffers a relative's line and index entry are made in.
  std::vector<MarkedText> lineBuffer;
  ReportEvent relative = RelativeEvent{};
  ReportEvent indexLine = IndexEntryEvent{};
  NameTexts names;
  std::string indexEntry;

  bool failed() const { return !failure.ok(); }
  // True when no sink receives the events, so nothing need be formatted.
  bool silent() const { return targets.empty(); }
};

// Writes one event to every sink that has not failed, and counts its lines.
void Emit(ReportWriter& writer, const ReportEvent& event);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_WRITER_H_
