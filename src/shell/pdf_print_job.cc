/*
 * Copies the printer settings that lay out a page, and sends a report's events to a printer as a
 * single PDF job. PrintPdfJob holds the finished document in a string between the drawing and the
 * sending.
 */
#include "shell/pdf_print_job.h"

#include <string>

#include "output/pdf_sink.h"

namespace kinspan {

PageGeometry PageGeometryOf(const OutputSettings& settings) {
  PageGeometry geometry;
  geometry.compressed = settings.compressed;
  geometry.compressOnCodes = settings.compressOnCodes;
  geometry.compressOffCodes = settings.compressOffCodes;
  geometry.compressOnCount = settings.compressOnCount;
  geometry.compressOffCount = settings.compressOffCount;
  geometry.topMargin = settings.topMargin;
  geometry.bottomMargin = settings.bottomMargin;
  geometry.leftMargin = settings.leftMargin;
  geometry.rightMargin = settings.rightMargin;
  geometry.paperHeight = settings.paperHeight;
  geometry.paperWidth = settings.paperWidth;
  return geometry;
}

Status PrintPdfJob(Printer& printer, std::span<const ReportEvent> events,
                   const PageGeometry& geometry) {
  std::string pdf;
  if (Status drawn = PdfDocument(events, geometry, &pdf); !drawn.ok()) return drawn;
  if (Status opened = printer.Open(); !opened.ok()) return opened;
  // Close runs whether or not the write went well, so an opened job is ended either way. The
  // write's failure is the one returned when both fail.
  Status written = printer.Write(pdf);
  Status closed = printer.Close();
  return written.ok() ? closed : written;
}

}  // namespace kinspan
