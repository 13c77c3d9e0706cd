#include "output/report_format.h"

#include <string>
#include <vector>

#include "output/html_sink.h"
#include "output/pdf_sink.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

bool EndsWith(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() &&
         UpperCase(name.substr(name.size() - suffix.size())) == suffix;
}

// Keeps every event; the document is made from them all at Close.
class DocumentSink : public ReportSink {
 public:
  DocumentSink(ReportFormat format, ReportDestination& destination, const FormatOptions& options)
      : format_(format), destination_(destination), options_(options) {}
  Status Emit(const ReportEvent& event) override {
    events_.push_back(event);
    return Status::Ok();
  }
  Status Close() override {
    std::string bytes;
    if (format_ == ReportFormat::Html) {
      bytes = HtmlDocument(events_, options_.batch);
    } else if (Status drawn = PdfDocument(events_, options_.page, &bytes); !drawn.ok()) {
      return Status::Failure(destination_.name() + ": " + drawn.message());
    }
    if (Status written = destination_.Write(bytes); !written.ok()) return written;
    return destination_.Close();
  }

 private:
  ReportFormat format_;
  ReportDestination& destination_;
  FormatOptions options_;
  std::vector<ReportEvent> events_;
};

}  // namespace

ReportFormat ReportFormatOfName(std::string_view name, bool utf8Text) {
  if (EndsWith(name, ".HTM") || EndsWith(name, ".HTML")) return ReportFormat::Html;
  if (EndsWith(name, ".PDF")) return ReportFormat::Pdf;
  return utf8Text ? ReportFormat::Utf8Text : ReportFormat::Cp437Text;
}

std::optional<ReportFormat> ReportFormatNamed(std::string_view word) {
  const std::string name = UpperCase(word);
  if (name == "TEXT") return ReportFormat::Cp437Text;
  if (name == "UTF8") return ReportFormat::Utf8Text;
  if (name == "HTML") return ReportFormat::Html;
  if (name == "PDF") return ReportFormat::Pdf;
  return std::nullopt;
}

bool IsWholeDocument(ReportFormat format) {
  return format == ReportFormat::Html || format == ReportFormat::Pdf;
}

std::unique_ptr<ReportSink> SinkFor(ReportFormat format, ReportDestination& destination,
                                    const FormatOptions& options) {
  switch (format) {
    case ReportFormat::Cp437Text:
      return std::make_unique<TextSink>(destination, kCp437Text);
    case ReportFormat::Utf8Text:
      return std::make_unique<TextSink>(destination,
                                        TextForm{true, options.utf8Ending, options.codeKey});
    case ReportFormat::Html:
    case ReportFormat::Pdf:
      break;
  }
  return std::make_unique<DocumentSink>(format, destination, options);
}

ReportFileSink::ReportFileSink(FileSystem& files, std::string path, ReportFormat format,
                               const FormatOptions& options, const WriteCheck& check) {
  if (IsWholeDocument(format)) {
    destination_ = std::make_unique<ReplacedFile>(files, std::move(path), check);
  } else {
    destination_ = std::make_unique<AppendingFile>(files, std::move(path), check);
  }
  sink_ = SinkFor(format, *destination_, options);
}

}  // namespace kinspan
