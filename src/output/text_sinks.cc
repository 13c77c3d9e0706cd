#include "output/text_sinks.h"

#include "host/cp437.h"
#include "output/capitals.h"
#include "output/report_lines.h"

namespace kinspan {

std::string Cp437FileText(const ReportEvent& event) {
  std::string bytes;
  for (const MarkedText& line : ReportLines(event)) {
    bytes += line.text;
    bytes += "\r\n";
  }
  return bytes;
}

std::string Utf8FileText(const ReportEvent& event, LineEnding ending) {
  const char* end = ending == LineEnding::CrLf ? "\r\n" : "\n";
  std::string bytes;
  for (const MarkedText& line : ReportLines(event, IndexWidth::Whole)) {
    bytes += Cp437ToUtf8(SurnameCapitals(line));
    bytes += end;
  }
  return bytes;
}

}  // namespace kinspan
