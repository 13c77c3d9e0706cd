#ifndef KINSPAN_SHELL_REPORT_FORMATS_H_
#define KINSPAN_SHELL_REPORT_FORMATS_H_

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/file_system.h"
#include "host/status.h"
#include "output/page_geometry.h"
#include "output/report_events.h"
#include "report/report_file.h"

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

// The document of the events in a whole-document format: HTML (anchors
// prefixed by each report's number when `batch`), or the pages the printer
// would print with `page`.
Status WholeDocument(ReportFormat format, std::span<const ReportEvent> events,
                     const PageGeometry& page, bool batch, std::string* bytes);

// The interactive program's report file for one report or one batch, in the
// format its name asks for: text is appended as it is written, each write
// opening and closing the file, so the file holds every line written so
// far; a whole document is kept and replaces the file at Finish. `check`
// is run on every file opened or replaced (see FileSystem::OpenChecked).
class RunReportFile {
 public:
  RunReportFile(FileSystem& files, std::string path, bool utf8Text, WriteCheck check = {});
  ReportFile& file() { return *file_; }
  ReportFormat format() const { return format_; }
  // Writes the document, for a whole-document format; nothing for text.
  Status Finish(const PageGeometry& page, bool batch);

 private:
  FileSystem& files_;
  std::string path_;
  ReportFormat format_;
  WriteCheck check_;
  AppendingReportFile appending_;
  std::unique_ptr<ReportFile> encoded_;  // UTF-8 over the appending file
  DocumentReportFile document_;
  ReportFile* file_ = nullptr;
};

}  // namespace kinspan

#endif  // KINSPAN_SHELL_REPORT_FORMATS_H_
