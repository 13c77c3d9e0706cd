/*
 * Sets up a report's list of sinks in a fixed order, then hands each event to them in turn,
 * dropping a sink at its first error while the rest go on.
 */
#include "report/report_writer.h"

#include "output/report_lines.h"

namespace kinspan {

ReportWriter::ReportWriter(Console& screen_, const OutputSettings& settings_, ReportSink* output,
                           ReportSink* observer, bool drawScreen)
    : screen(screen_), settings(settings_), screenSink(screen_) {
  if (drawScreen) targets.push_back({&screenSink, "", false});
  if (output != nullptr) {
    targets.push_back(
        {output, settings.destination == OutputDestination::Printer ? "Printer: " : "Report file ",
         false});
  }
  if (observer != nullptr) targets.push_back({observer, "", false});
}

void Emit(ReportWriter& writer, const ReportEvent& event) {
  // Counted before the silent return, so the total is the same when there are no sinks.
  writer.lines += static_cast<std::int64_t>(LineCount(event));
  if (writer.silent()) return;
  const std::span<const MarkedText> lines = FormatReportLines(event, &writer.lineBuffer);
  for (ReportWriter::Target& target : writer.targets) {
    if (target.failed) continue;
    if (Status status = target.sink->EmitLines(event, lines); !status.ok()) {
      target.failed = true;
      // A later failure of another sink stops that sink but leaves the first message standing.
      if (writer.failure.ok())
        writer.failure = Status::Failure(target.failureLead + status.message());
    }
  }
}

}  // namespace kinspan
