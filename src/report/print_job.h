#ifndef KINSPAN_REPORT_PRINT_JOB_H_
#define KINSPAN_REPORT_PRINT_JOB_H_

#include <span>

#include "host/printer.h"
#include "host/status.h"
#include "output/page_geometry.h"
#include "output/report_events.h"

namespace kinspan {

// A report's events to a printer that takes PDF: the document of its
// printed pages, drawn first and then sent as one job, so a document that
// cannot be drawn starts no job at all.
Status PrintPdfJob(Printer& printer, std::span<const ReportEvent> events,
                   const PageGeometry& geometry);

// The events as print jobs in the form the printer takes: one PDF
// document, or each job of the raw bytes (see RawPrintJobs) opened,
// written and closed in turn. The first failure, as the printer gave it.
Status PrintAsOneJob(Printer& printer, std::span<const ReportEvent> events,
                     const PageGeometry& geometry);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_PRINT_JOB_H_
