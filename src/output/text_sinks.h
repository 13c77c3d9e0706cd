#ifndef KINSPAN_OUTPUT_TEXT_SINKS_H_
#define KINSPAN_OUTPUT_TEXT_SINKS_H_

#include <string>

#include "output/report_events.h"

namespace kinspan {

// The bytes the code page 437 report file receives for one event: its
// lines (see ReportLines) each followed by CR LF.
std::string Cp437FileText(const ReportEvent& event);

enum class LineEnding { CrLf, Lf };

// The same lines in UTF-8, every code page 437 byte as its glyph and the
// surname in capitals with its accented letters (see SurnameCapitals), an
// index entry's other codes whole.
// The report file keeps CR LF; the headless run's UTF-8 output uses LF.
std::string Utf8FileText(const ReportEvent& event, LineEnding ending);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_TEXT_SINKS_H_
