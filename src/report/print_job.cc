/*
 * Sends a report to a printer, either as one PDF document or as a series of raw jobs, depending on
 * the printer's format. Both ways end in SendJob, which opens, writes and closes once per job.
 */
#include "report/print_job.h"

#include <string>

#include "output/paginator.h"
#include "output/pdf_sink.h"
#include "output/printer_sink.h"

namespace kinspan {

namespace {

Status SendJob(Printer& printer, const std::string& bytes) {
  if (Status opened = printer.Open(); !opened.ok()) return opened;
  Status written = printer.Write(bytes);
  // The job is closed even after a failed write, and the write's failure is then the one returned.
  Status closed = printer.Close();
  return written.ok() ? closed : written;
}

}  // namespace

Status PrintPdfJob(Printer& printer, std::span<const ReportEvent> events,
                   const PageGeometry& geometry) {
  std::string pdf;
  if (Status drawn = PdfDocument(events, geometry, &pdf); !drawn.ok()) return drawn;
  return SendJob(printer, pdf);
}

Status PrintAsOneJob(Printer& printer, std::span<const ReportEvent> events,
                     const PageGeometry& geometry) {
  if (printer.format() == PrinterFormat::Pdf) return PrintPdfJob(printer, events, geometry);
  for (const std::string& job : RawPrintJobs(LayOut(events, geometry), geometry)) {
    if (Status sent = SendJob(printer, job); !sent.ok()) return sent;
  }
  return Status::Ok();
}

}  // namespace kinspan
