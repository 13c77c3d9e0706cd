#include "output/text_sinks.h"

#include "host/cp437.h"
#include "output/capitals.h"
#include "output/report_lines.h"

namespace kinspan {

std::string LineText(const MarkedText& line, TextForm form) {
  std::string bytes;
  AppendLineText(line, form, &bytes);
  return bytes;
}

void AppendLineText(const MarkedText& line, TextForm form, std::string* out) {
  if (form.utf8) {
    *out += Cp437ToUtf8(SurnameCapitals(line));
  } else {
    *out += line.text;
  }
  *out += form.ending == LineEnding::CrLf ? "\r\n" : "\n";
}

std::string EventText(const ReportEvent& event, TextForm form) {
  std::string bytes;
  for (const MarkedText& line : ReportLines(event)) AppendLineText(line, form, &bytes);
  return bytes;
}

Status TextSink::Emit(const ReportEvent& event) {
  return EmitLines(event, FormatReportLines(event, &lines_));
}

Status TextSink::EmitLines(const ReportEvent& event, std::span<const MarkedText> lines) {
  bytes_.clear();
  for (const MarkedText& line : lines) AppendLineText(line, form_, &bytes_);
  if (!bytes_.empty()) {
    if (Status written = destination_.Write(bytes_); !written.ok()) return written;
  }
  if (std::holds_alternative<ReportEndEvent>(event) ||
      std::holds_alternative<BatchNoticeEvent>(event)) {
    return destination_.EndReport();
  }
  return Status::Ok();
}

}  // namespace kinspan
