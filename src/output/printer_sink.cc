/*
 * Turns report events into printer jobs by one of two paths, chosen by the printer's format. The
 * raw path lays out each event and sends its bytes at once, so the open job and the paginator
 * carry over from event to event. The PDF path gathers events until one ends the job, then draws
 * the document and sends it whole.
 */
#include "output/printer_sink.h"

#include "output/pdf_sink.h"

namespace kinspan {

namespace {

bool EndsAJob(const ReportEvent& event) {
  return std::holds_alternative<ReportEndEvent>(event) ||
         std::holds_alternative<BatchNoticeEvent>(event);
}

// Empties held whether or not the write succeeds, so no bytes go out twice.
Status SendHeld(Printer& printer, std::string& held, bool* jobOpen) {
  if (!*jobOpen || held.empty()) return Status::Ok();
  Status written = printer.Write(held);
  held.clear();
  if (!written.ok()) {
    *jobOpen = false;
    (void)printer.Close();  // the write's failure is the one to tell
  }
  return written;
}

Status SendJob(Printer& printer, const std::string& bytes) {
  if (Status opened = printer.Open(); !opened.ok()) return opened;
  Status written = printer.Write(bytes);
  // Close runs even after a failed write, so the job is not left open; the write's failure is told
  // first.
  Status closed = printer.Close();
  return written.ok() ? closed : written;
}

}  // namespace

std::string RawStepBytes(const PrintStep& step, const PageGeometry& geometry) {
  switch (step.kind) {
    case PrintStepKind::CompressOn:
      return CompressOnBytes(geometry);
    case PrintStepKind::CompressOff:
      return CompressOffBytes(geometry);
    case PrintStepKind::Line: {
      std::string bytes;
      // A negative margin must not reach the cast, where it would become a huge count of blanks.
      if (!step.line.text.empty() && geometry.leftMargin > 0) {
        bytes.assign(static_cast<std::size_t>(geometry.leftMargin), ' ');
      }
      bytes += step.line.text;
      bytes += "\r\n";
      return bytes;
    }
    case PrintStepKind::FormFeed:
      return "\x0C";
    case PrintStepKind::OpenJob:
    case PrintStepKind::CloseJob:
      break;
  }
  return "";
}

Status SendRawSteps(Printer& printer, std::span<const PrintStep> steps,
                    const PageGeometry& geometry, bool* jobOpen) {
  std::string held;
  for (const PrintStep& step : steps) {
    if (step.kind == PrintStepKind::OpenJob) {
      if (Status opened = printer.Open(); !opened.ok()) return opened;
      *jobOpen = true;
    } else if (step.kind == PrintStepKind::CloseJob) {
      if (Status sent = SendHeld(printer, held, jobOpen); !sent.ok()) return sent;
      // The flag drops before Close, so a job whose Close fails is not closed again.
      if (*jobOpen) {
        *jobOpen = false;
        if (Status closed = printer.Close(); !closed.ok()) return closed;
      }
    } else {
      held += RawStepBytes(step, geometry);
    }
  }
  return SendHeld(printer, held, jobOpen);
}

std::vector<std::string> RawPrintJobs(std::span<const PrintStep> steps,
                                      const PageGeometry& geometry) {
  MemoryPrinter printer;
  bool jobOpen = false;
  (void)SendRawSteps(printer, steps, geometry, &jobOpen);  // memory never fails
  return printer.jobs();
}

Status PrinterSink::Emit(const ReportEvent& event) {
  return printer_.format() == PrinterFormat::Pdf ? PrintPdf(event) : PrintRaw(event);
}

Status PrinterSink::PrintRaw(const ReportEvent& event) {
  if (!paginator_) paginator_.emplace(page_);
  Status sent = SendRawSteps(printer_, paginator_->Lay(event), page_, &jobOpen_);
  // After a failure the next event starts a fresh layout instead of going on in the old one.
  if (!sent.ok() || EndsAJob(event)) paginator_.reset();
  return sent;
}

Status PrinterSink::PrintPdf(const ReportEvent& event) {
  pdfJob_.push_back(event);
  if (!EndsAJob(event)) return Status::Ok();
  std::string pdf;
  Status drawn = PdfDocument(pdfJob_, page_, &pdf);
  // Cleared whether or not the drawing succeeded, so a failed report's events do not run into the
  // next document.
  pdfJob_.clear();
  return drawn.ok() ? SendJob(printer_, pdf) : drawn;
}

}  // namespace kinspan
