#ifndef KINSPAN_REPORT_REPORT_WRITER_H_
#define KINSPAN_REPORT_REPORT_WRITER_H_

#include <string>
#include <vector>

#include "host/console.h"
#include "host/status.h"
#include "output/report_events.h"
#include "output/report_sink.h"
#include "output/screen_sink.h"
#include "report/output_settings.h"

namespace kinspan {

// One report's writing, lent for the run: every event goes to the screen,
// to the report's output (the printer or the report file, as the caller
// chose, or none) and to the observer, when there is one. The first
// failure of a sink is kept in `failure`, named as the settings'
// destination says ("Printer: out of paper", "Report file PRINT.DAT: disk
// full"), and that sink gets nothing more; the report engine looks at it
// after every step and ends the report.
struct ReportWriter {
  ReportWriter(Console& screen_, const OutputSettings& settings_, ReportSink* output,
               ReportSink* observer = nullptr);
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  struct Target {
    ReportSink* sink = nullptr;
    std::string failureLead;
    bool failed = false;
  };

  Console& screen;
  const OutputSettings& settings;
  ScreenSink screenSink;
  std::vector<Target> targets;  // the screen first
  Status failure;
  std::int64_t lines = 0;  // the lines of the events emitted (see LineCount)

  bool failed() const { return !failure.ok(); }
};

// Writes one event to every sink that has not failed, and counts its lines.
void Emit(ReportWriter& writer, const ReportEvent& event);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_WRITER_H_
