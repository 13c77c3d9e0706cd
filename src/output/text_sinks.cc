#include "output/text_sinks.h"

#include "text/cp437.h"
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

namespace {

// Code page 437 cuts an index entry's other codes as the DOS program's
// line width did; UTF-8 keeps them whole.
IndexWidth IndexWidthOf(TextForm form) { return form.utf8 ? IndexWidth::Whole : IndexWidth::Cut; }

// Whether the event's lines in `form` differ from those formatted with
// the cut index width: an index entry with other codes, in UTF-8.
bool NeedsWholeIndexLine(const ReportEvent& event, TextForm form) {
  const auto* entry = std::get_if<IndexEntryEvent>(&event);
  return form.utf8 && entry != nullptr && !entry->also.empty();
}

// What UTF-8 text adds after a report's last line: the key to its codes
// and, for an abandoned report, its notice.
void AppendReportEnd(const ReportEvent& event, TextForm form, std::string* out) {
  const auto* end = std::get_if<ReportEndEvent>(&event);
  if (end == nullptr || !form.utf8) return;
  if (form.codeKey) {
    for (const MarkedText& line : CodeKeyLines(end->key)) AppendLineText(line, form, out);
  }
  if (end->abandoned) AppendLineText(MarkedText{AbandonedNotice(end->lines)}, form, out);
}

}  // namespace

std::string EventText(const ReportEvent& event, TextForm form) {
  std::string bytes;
  for (const MarkedText& line : ReportLines(event, IndexWidthOf(form))) {
    AppendLineText(line, form, &bytes);
  }
  AppendReportEnd(event, form, &bytes);
  return bytes;
}

Status TextSink::Emit(const ReportEvent& event) {
  return Write(event, FormatReportLines(event, &lines_, IndexWidthOf(form_)));
}

Status TextSink::EmitLines(const ReportEvent& event, std::span<const MarkedText> lines) {
  if (NeedsWholeIndexLine(event, form_)) {
    return Write(event, FormatReportLines(event, &lines_, IndexWidth::Whole));
  }
  return Write(event, lines);
}

Status TextSink::Write(const ReportEvent& event, std::span<const MarkedText> lines) {
  bytes_.clear();
  for (const MarkedText& line : lines) AppendLineText(line, form_, &bytes_);
  AppendReportEnd(event, form_, &bytes_);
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
