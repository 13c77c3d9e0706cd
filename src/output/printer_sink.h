#ifndef KINSPAN_OUTPUT_PRINTER_SINK_H_
#define KINSPAN_OUTPUT_PRINTER_SINK_H_

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/printer.h"
#include "host/status.h"
#include "output/page_geometry.h"
#include "output/paginator.h"
#include "output/report_sink.h"

namespace kinspan {

// The raw bytes of one step, as the printer has always received them: a
// line gets the left margin in blanks (an empty line none) and CR LF; a
// form feed is the byte 0x0C; the compressed-print steps are the user's
// codes. Opening and closing the job are no bytes.
std::string RawStepBytes(const PrintStep& step, const PageGeometry& geometry);

// Sends the steps to a printer that takes raw bytes: an OpenJob step opens
// a job and a CloseJob step closes it; the bytes between are one write, or
// one write up to the end of the steps while the job stays open. *jobOpen
// says whether a job is open, before and after. The first failure is
// returned and nothing more is sent; a job open then is closed.
Status SendRawSteps(Printer& printer, std::span<const PrintStep> steps,
                    const PageGeometry& geometry, bool* jobOpen);

// The bytes of each job the steps hold, in order.
std::vector<std::string> RawPrintJobs(std::span<const PrintStep> steps,
                                      const PageGeometry& geometry);

// Reports and batch notices to the printer, in the form it takes. A raw
// printer gets each report's print steps (see Paginator) as bytes while the
// report is written; a printer that takes PDF gets the document of a
// report's printed pages (see PdfDocument) as one job at its end, drawn
// before the job opens. A batch notice is a job of its own either way.
// A failure is the printer's reason.
class PrinterSink : public ReportSink {
 public:
  // `page` is lent for the sink's life and read when each report starts.
  PrinterSink(Printer& printer, const PageGeometry& page) : printer_(printer), page_(page) {}
  Status Emit(const ReportEvent& event) override;
  // The pages of the report being sent to a raw printer; none between
  // reports.
  const Paginator* paginator() const { return paginator_ ? &*paginator_ : nullptr; }

 private:
  Status PrintRaw(const ReportEvent& event);
  Status PrintPdf(const ReportEvent& event);

  Printer& printer_;
  const PageGeometry& page_;
  std::optional<Paginator> paginator_;
  bool jobOpen_ = false;
  std::vector<ReportEvent> pdfJob_;  // the events of the report being drawn
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_PRINTER_SINK_H_
