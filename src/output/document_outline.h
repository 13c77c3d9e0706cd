#ifndef KINSPAN_OUTPUT_DOCUMENT_OUTLINE_H_
#define KINSPAN_OUTPUT_DOCUMENT_OUTLINE_H_

#include <optional>
#include <span>

#include "host/status.h"
#include "output/page_geometry.h"
#include "output/paginator.h"
#include "output/report_events.h"
#include "output/report_sink.h"

namespace kinspan {

// What a document says of the whole batch before its first report: an
// HTML page's title counts the reports and shows the first one's title; a
// PDF's "Page n of m" needs m, its sheets.
struct DocumentOutline {
  int reports = 0;
  std::optional<TitleEvent> first;
  int sheets = 0;  // counted only for a PDF
  // A report has a spouse line, whose style rules an HTML page's head
  // then holds.
  bool spouseLines = false;
};

// Takes the outline of a batch from a run of its reports made before the
// document is written. With `pages` it counts the sheets a PDF of those
// pages has (in the PDF's form, the key and the notices included).
// Without, it fails each report where an HTML page's head needs nothing
// more from it, which stops the report there: at its title, or, when
// `spouseLines` says the reports may have spouse lines, at its first one.
class OutlineSink : public ReportSink {
 public:
  explicit OutlineSink(const PageGeometry* pages, bool spouseLines = false);
  Status Emit(const ReportEvent& event) override;
  // The outline, once every event is in.
  DocumentOutline Finish();

 private:
  DocumentOutline outline_;
  bool seekSpouseLines_;
  std::optional<SheetStream> sheets_;
  std::vector<Sheet> done_;
};

// The outline of events held whole.
DocumentOutline OutlineOf(std::span<const ReportEvent> events, const PageGeometry* pages);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_DOCUMENT_OUTLINE_H_
