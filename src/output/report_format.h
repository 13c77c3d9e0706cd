#ifndef KINSPAN_OUTPUT_REPORT_FORMAT_H_
#define KINSPAN_OUTPUT_REPORT_FORMAT_H_

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "output/document_outline.h"
#include "output/page_geometry.h"
#include "output/report_destination.h"
#include "output/report_sink.h"
#include "output/text_sinks.h"

namespace kinspan {

// The forms a report file can take.
enum class ReportFormat {
  Cp437Text,  // the lines as the DOS program wrote them: code page 437, CR LF
  Utf8Text,   // the same lines in UTF-8, surnames with their accented capitals
  Html,       // one self-contained page
  Pdf,        // the printed pages
};

// The format a file name asks for: a name ending .HTM or .HTML (in any
// case) is HTML, .PDF is PDF, any other is text, in UTF-8 when `utf8Text`.
ReportFormat ReportFormatOfName(std::string_view name, bool utf8Text);

// The format a word names: text, utf8, html or pdf (in any case).
std::optional<ReportFormat> ReportFormatNamed(std::string_view word);

// HTML and PDF are whole documents: written once, at the end, never added to.
bool IsWholeDocument(ReportFormat format);

// What a format needs besides the events.
struct FormatOptions {
  PageGeometry page;   // the pages of a PDF
  bool batch = false;  // HTML anchors numbered by report
  LineEnding utf8Ending = LineEnding::CrLf;
  bool codeKey = false;  // UTF-8 text ends each report with its key
  // A whole document's outline, taken ahead from the same reports (see
  // OutlineSink): the document is written as its events come. Without
  // it, the events are kept and the document is written at Close.
  std::optional<DocumentOutline> outline = std::nullopt;
};

// The sink that writes reports to `destination` in `format`. Text is
// written event by event (see TextSink). A whole document, HTML (see
// HtmlDocument) or the pages the printer would print (see PdfDocument), is
// written as its events come when its outline is known (HTML a report at
// a time, PDF a page at a time), else from the events kept until Close;
// Close ends it and closes the destination. Its failures come at Close: a
// write's as the destination gave it, a document that cannot be drawn with
// the destination's name; the destination is then left unclosed.
std::unique_ptr<ReportSink> SinkFor(ReportFormat format, ReportDestination& destination,
                                    const FormatOptions& options);

// A report file at a path, in the given format: text is added report by
// report (see AppendingFile), so the file holds every line written so far;
// a whole document replaces the file at Close (see ReplacedFile). `check`
// is run on every file opened or replaced.
class ReportFileSink : public ReportSink {
 public:
  ReportFileSink(FileSystem& files, std::string path, ReportFormat format,
                 const FormatOptions& options, const WriteCheck& check = {});
  Status Emit(const ReportEvent& event) override { return sink_->Emit(event); }
  Status Close() override { return sink_->Close(); }

 private:
  std::unique_ptr<ReportDestination> destination_;
  std::unique_ptr<ReportSink> sink_;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_REPORT_FORMAT_H_
