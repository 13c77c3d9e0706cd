/*
 * Picks a report's format from a file name or a word, and turns report events into the bytes of a
 * whole document. RunReportFile settles its format once, in the constructor, and points file() at
 * one of three writers: the one that keeps events, a UTF-8 layer over the appending file, or the
 * appending file itself. Callers write events through file() and then call Finish, which has work
 * to do only for HTML and PDF.
 */
#include "shell/report_formats.h"

#include "output/html_sink.h"
#include "output/pdf_sink.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

// `suffix` must be in upper case, since only the name is folded. The size test keeps the
// subtraction from wrapping round when the name is shorter.
bool EndsWith(std::string_view name, std::string_view suffix) {
  return name.size() >= suffix.size() &&
         UpperCase(name.substr(name.size() - suffix.size())) == suffix;
}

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

Status WholeDocument(ReportFormat format, std::span<const ReportEvent> events,
                     const PageGeometry& page, bool batch, std::string* bytes) {
  // Any format but Html falls through to PDF, so callers rule out the text formats first, as
  // Finish does.
  if (format == ReportFormat::Html) {
    *bytes = HtmlDocument(events, batch);
    return Status::Ok();
  }
  return PdfDocument(events, page, bytes);
}

// Members are initialised in the order they are declared, so format_ and appending_ read path_ and
// check_, not the parameters, which have been moved from by then.
RunReportFile::RunReportFile(FileSystem& files, std::string path, bool utf8Text, WriteCheck check)
    : files_(files),
      path_(std::move(path)),
      format_(ReportFormatOfName(path_, utf8Text)),
      check_(std::move(check)),
      appending_(files, path_, check_) {
  // file_ points into this object or at what encoded_ owns, so the object must stay where it was
  // built.
  if (IsWholeDocument(format_)) {
    file_ = &document_;
  } else if (format_ == ReportFormat::Utf8Text) {
    encoded_ = std::make_unique<Utf8ReportFile>(appending_, LineEnding::CrLf);
    file_ = encoded_.get();
  } else {
    file_ = &appending_;
  }
}

Status RunReportFile::Finish(const PageGeometry& page, bool batch) {
  if (!IsWholeDocument(format_)) return Status::Ok();
  std::string bytes;
  // The bytes are complete before the file is touched, so a document that cannot be made leaves
  // the old file as it was.
  if (Status made = WholeDocument(format_, document_.events(), page, batch, &bytes); !made.ok()) {
    return Status::Failure("Report file " + path_ + ": " + made.message());
  }
  if (Status written = files_.ReplaceChecked(path_, bytes, check_); !written.ok()) {
    return Status::Failure("Report file " + written.message());
  }
  return Status::Ok();
}

}  // namespace kinspan
