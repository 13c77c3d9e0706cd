#ifndef KINSPAN_OUTPUT_REPORT_SINK_H_
#define KINSPAN_OUTPUT_REPORT_SINK_H_

#include <span>
#include <vector>

#include "host/status.h"
#include "output/report_events.h"

namespace kinspan {

// Whatever receives reports as they are written: the screen, the printer,
// a report file in one of its formats, a test.
class ReportSink {
 public:
  ReportSink() = default;
  ReportSink(const ReportSink&) = delete;
  ReportSink& operator=(const ReportSink&) = delete;
  virtual ~ReportSink() = default;
  // One event, in the order the reports and the notices between them are
  // written. A failure is the sink's reason, as its destination gave it;
  // the report that meets it sends it nothing more.
  virtual Status Emit(const ReportEvent& event) = 0;
  // The same, with the event's lines as ReportLines gives them, formatted
  // once by the caller for all its sinks; a sink that writes lines takes
  // them from here instead of formatting them again.
  virtual Status EmitLines(const ReportEvent& event, std::span<const MarkedText> lines) {
    (void)lines;
    return Emit(event);
  }
  // The run is over: whatever is still held (a whole document) is written
  // out. Called once by the sink's owner, after the last event.
  virtual Status Close() { return Status::Ok(); }
};

// Keeps every event it is given, for tests that look at what was emitted.
class RecordingSink : public ReportSink {
 public:
  Status Emit(const ReportEvent& event) override {
    events_.push_back(event);
    return Status::Ok();
  }
  const std::vector<ReportEvent>& events() const { return events_; }

 private:
  std::vector<ReportEvent> events_;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_REPORT_SINK_H_
