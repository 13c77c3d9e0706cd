#include "output/text_sinks.h"

#include "text/cp437.h"
#include "output/capitals.h"
#include "output/report_lines.h"

namespace kinspan {

std::string LineText(const MarkedText& line, TextForm form) {
  std::string bytes = form.utf8 ? Cp437ToUtf8(SurnameCapitals(line)) : line.text;
  bytes += form.ending == LineEnding::CrLf ? "\r\n" : "\n";
  return bytes;
}

std::string EventText(const ReportEvent& event, TextForm form) {
  std::string bytes;
  // Code page 437 cuts an index entry's other codes as the DOS program's
  // line width did; UTF-8 keeps them whole.
  const IndexWidth width = form.utf8 ? IndexWidth::Whole : IndexWidth::Cut;
  for (const MarkedText& line : ReportLines(event, width)) bytes += LineText(line, form);
  if (const auto* end = std::get_if<ReportEndEvent>(&event); end != nullptr && form.utf8) {
    if (form.codeKey) {
      for (const MarkedText& line : CodeKeyLines(end->key)) bytes += LineText(line, form);
    }
    if (end->abandoned) bytes += LineText(MarkedText{AbandonedNotice(end->lines)}, form);
  }
  return bytes;
}

Status TextSink::Emit(const ReportEvent& event) {
  if (const std::string bytes = EventText(event, form_); !bytes.empty()) {
    if (Status written = destination_.Write(bytes); !written.ok()) return written;
  }
  if (std::holds_alternative<ReportEndEvent>(event) ||
      std::holds_alternative<BatchNoticeEvent>(event)) {
    return destination_.EndReport();
  }
  return Status::Ok();
}

}  // namespace kinspan
