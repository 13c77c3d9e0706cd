#ifndef KINSPAN_SHELL_PDF_PRINT_JOB_H_
#define KINSPAN_SHELL_PDF_PRINT_JOB_H_

#include <span>

#include "host/printer.h"
#include "host/status.h"
#include "output/page_geometry.h"
#include "output/report_events.h"
#include "report/output_settings.h"

namespace kinspan {

// The printed page layout of the printer settings.
PageGeometry PageGeometryOf(const OutputSettings& settings);

// A report's events to a printer that takes PDF: the document of its
// printed pages, drawn first and then sent as one job, so a document that
// cannot be drawn starts no job at all.
Status PrintPdfJob(Printer& printer, std::span<const ReportEvent> events,
                   const PageGeometry& geometry);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_PDF_PRINT_JOB_H_
