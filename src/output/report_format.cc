/*
 * Chooses how a report is written, by file name or format word, and builds the sink for it. Text
 * goes to a TextSink; HTML and PDF go through DocumentSink, which needs an outline before its
 * first byte. Given one, it writes as events arrive; otherwise it keeps the events and replays
 * them in Close. ReportFileSink pairs the sink with a file that is appended to for text and
 * replaced for a whole document.
 */
#include "output/report_format.h"

#include <string>
#include <vector>

#include "output/html_sink.h"
#include "output/pdf_sink.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

bool EndsWith(std::string_view name, std::string_view suffix) {
  // Only the name is upper-cased, so `suffix` has to be given in capitals. The size test keeps
  // substr from starting before the name.
  return name.size() >= suffix.size() &&
         UpperCase(name.substr(name.size() - suffix.size())) == suffix;
}

// Writes HTML or PDF as the events come, once the outline is known; the
// first failure stops the writing and is given at Close.
class DocumentSink : public ReportSink {
 public:
  DocumentSink(ReportFormat format, ReportDestination& destination, const FormatOptions& options)
      : format_(format), destination_(destination), options_(options), body_(options.batch) {}

  Status Emit(const ReportEvent& event) override {
    if (!options_.outline) {
      events_.push_back(event);
      return Status::Ok();
    }
    if (!started_) Start(*options_.outline);
    Add(event);
    // Ok even after a failed write: the failure waits in failure_ until Close.
    return Status::Ok();
  }

  Status Close() override {
    if (!options_.outline) {
      // The outline covers all the events, so it can be made only now; the page geometry matters
      // to it for PDF alone.
      Start(OutlineOf(events_, format_ == ReportFormat::Pdf ? &options_.page : nullptr));
      for (const ReportEvent& event : events_) Add(event);
      events_.clear();
    } else if (!started_) {
      // With no event at all the document still gets its beginning, which Finish relies on.
      Start(*options_.outline);
    }
    Finish();
    // A write failure already names the destination, so only other failures get the name put in
    // front. Both return before destination_.Close(), which would put an unfinished document in
    // place of the old file.
    if (writeFailure_) return failure_;
    if (!failure_.ok()) return Status::Failure(destination_.name() + ": " + failure_.message());
    return destination_.Close();
  }

 private:
  void Start(const DocumentOutline& outline) {
    started_ = true;
    const TitleEvent* first = outline.first ? &*outline.first : nullptr;
    if (format_ == ReportFormat::Html) {
      Write(HtmlHead(HtmlTitle(outline.reports, first), outline.spouseLines));
      return;
    }
    // The stream writes through this sink's own Write, so a failed write is recorded in failure_
    // and writeFailure_ as well as returned to the stream.
    const PdfWriter write = [this](std::string_view bytes) {
      Write(bytes);
      return failure_;
    };
    failure_ = PdfStream::Open(options_.page, PdfTitle(first), outline.sheets, write, &pdf_);
  }

  void Add(const ReportEvent& event) {
    // This also guards pdf_, which is used only after Open has succeeded.
    if (!failure_.ok()) return;
    if (format_ == ReportFormat::Pdf) {
      pdf_->Add(event);
      return;
    }
    body_.Add(event);
    // A report's HTML, its index included, goes out at its end.
    if (std::holds_alternative<ReportEndEvent>(event) ||
        std::holds_alternative<BatchNoticeEvent>(event)) {
      Write(body_.Take());
    }
  }

  void Finish() {
    if (!failure_.ok()) return;
    if (format_ == ReportFormat::Pdf) {
      // Finish runs before failure_ is tested. A write that fails during it has already set
      // failure_ and is kept; otherwise the status Finish returns is taken.
      if (Status finished = pdf_->Finish(); failure_.ok()) failure_ = std::move(finished);
      return;
    }
    body_.Finish();
    Write(body_.Take() + std::string(kHtmlTail));
  }

  void Write(std::string_view bytes) {
    if (!failure_.ok() || bytes.empty()) return;
    failure_ = destination_.Write(bytes);
    writeFailure_ = !failure_.ok();
  }

  ReportFormat format_;
  ReportDestination& destination_;
  FormatOptions options_;
  std::vector<ReportEvent> events_;  // without an outline
  bool started_ = false;
  HtmlBody body_;
  std::unique_ptr<PdfStream> pdf_;
  Status failure_ = Status::Ok();
  bool writeFailure_ = false;
};

}  // namespace

ReportFormat ReportFormatOfName(std::string_view name, bool utf8Text) {
  // Both endings are tested because a name ending in .HTML does not end in .HTM.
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
  // The sink keeps a reference to the destination, so the destination is made first; being
  // declared before sink_, it is also destroyed after it.
  sink_ = SinkFor(format, *destination_, options);
}

}  // namespace kinspan
