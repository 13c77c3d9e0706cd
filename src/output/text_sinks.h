#ifndef KINSPAN_OUTPUT_TEXT_SINKS_H_
#define KINSPAN_OUTPUT_TEXT_SINKS_H_

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"
#include "output/report_destination.h"
#include "output/report_events.h"
#include "output/report_sink.h"

namespace kinspan {

enum class LineEnding { CrLf, Lf };

// How a text report file encodes its lines: code page 437 as the DOS
// program wrote it, or UTF-8, every code page 437 byte as its glyph and the
// surname in capitals with its accented letters (see SurnameCapitals), an
// index entry's other codes whole. The
// report file keeps CR LF; the headless run's UTF-8 output uses LF. UTF-8
// text ends an abandoned report with its notice (see AbandonedNotice);
// with `codeKey` it also ends each report with the key to its codes (see
// CodeKeyLines).
struct TextForm {
  bool utf8 = false;
  LineEnding ending = LineEnding::CrLf;
  bool codeKey = false;
};
inline constexpr TextForm kCp437Text{false, LineEnding::CrLf};

// One line in the form, with its line end; AppendLineText adds it to *out.
std::string LineText(const MarkedText& line, TextForm form);
void AppendLineText(const MarkedText& line, TextForm form, std::string* out);
// The bytes a text report file receives for one event: its lines (see
// ReportLines), each as LineText gives it; none for an event without lines.
// An index entry's other codes are cut with it in code page 437, whole in
// UTF-8.
std::string EventText(const ReportEvent& event, TextForm form);

// A text report file: each event's lines written to the destination as
// they come, one write an event; the destination is told when a report or
// a notice is whole.
class TextSink : public ReportSink {
 public:
  TextSink(ReportDestination& destination, TextForm form)
      : destination_(destination), form_(form) {}
  Status Emit(const ReportEvent& event) override;
  Status EmitLines(const ReportEvent& event, std::span<const MarkedText> lines) override;
  Status Close() override { return destination_.Close(); }

 private:
  // The lines' bytes, and what UTF-8 adds at a report's end, to the
  // destination.
  Status Write(const ReportEvent& event, std::span<const MarkedText> lines);

  ReportDestination& destination_;
  TextForm form_;
  std::vector<MarkedText> lines_;  // reused when this sink formats the lines
  std::string bytes_;              // reused for every event's bytes
};

// Lines of code page 437, without line ends, written one by one to a
// destination in the form a text report file's lines take (see LineText):
// the answers of the people queries.
class LineWriter {
 public:
  LineWriter(ReportDestination& destination, TextForm form)
      : destination_(destination), form_(form) {}
  Status Write(std::string_view line) { return Write(MarkedText{std::string(line)}); }
  // A line with a surname in it, in capitals with its accented letters in
  // UTF-8, as a report's line has it.
  Status Write(const MarkedText& line) { return destination_.Write(LineText(line, form_)); }

 private:
  ReportDestination& destination_;
  TextForm form_;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_TEXT_SINKS_H_
