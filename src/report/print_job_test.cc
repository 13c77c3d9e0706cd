/*
 * Checks what reaches the printer, using an in-memory printer that records its jobs, for both the
 * PDF and the raw form.
 */
#include "report/print_job.h"

#include <gtest/gtest.h>

#include "output/test_events.h"

namespace kinspan {
namespace {

TEST(PdfPrintJobTest, TheReportIsOnePdfJob) {
  MemoryPrinter printer(PrinterFormat::Pdf);
  const std::vector<ReportEvent> events = HoltEvents();
  ASSERT_TRUE(PrintPdfJob(printer, events, PageGeometry{}).ok());
  ASSERT_EQ(printer.jobs().size(), 1u);
  EXPECT_FALSE(printer.open());
  const std::string& job = printer.jobs()[0];
  // A result of 0 means the PDF signature stands at the very start of the job.
  EXPECT_EQ(job.rfind("%PDF-", 0), 0u);
  // The search begins 8 bytes before the end, so the five-character end marker may be followed by
  // at most three more, such as a line ending.
  EXPECT_NE(job.find("%%EOF", job.size() - 8), std::string::npos);
}

// Fails on opening, so that a test can show that nothing is written afterwards and that the
// printer's own message comes back.
class RefusingPrinter : public MemoryPrinter {
 public:
  RefusingPrinter() : MemoryPrinter(PrinterFormat::Pdf) {}
  Status Open() override { return Status::Failure("lp: no such printer"); }
};

TEST(PdfPrintJobTest, APrinterThatCannotOpenGetsNothing) {
  RefusingPrinter printer;
  const std::vector<ReportEvent> events = HoltEvents();
  Status status = PrintPdfJob(printer, events, PageGeometry{});
  EXPECT_EQ(status.message(), "lp: no such printer");
  EXPECT_TRUE(printer.jobs().empty());
}

// A batch notice to a raw printer is a job and a page of its own: after
// the top margin, with the left margin, fed out at the end.
TEST(PdfPrintJobTest, RawPrintersGetTheBytesOfEachJob) {
  MemoryPrinter printer;
  PageGeometry geometry;
  geometry.leftMargin = 3;
  geometry.topMargin = 2;
  const std::vector<ReportEvent> notice = {BatchNoticeEvent{"Line 2 of B skipped: no number."}};
  ASSERT_TRUE(PrintAsOneJob(printer, notice, geometry).ok());
  // The two blank lines are the top margin, the three spaces the left margin, and the form feed
  // ends the page.
  EXPECT_EQ(printer.jobs(),
            std::vector<std::string>{"\r\n\r\n   Line 2 of B skipped: no number.\r\n\x0C\r\n"});
  EXPECT_FALSE(printer.open());

  MemoryPrinter pdf(PrinterFormat::Pdf);
  ASSERT_TRUE(PrintAsOneJob(pdf, notice, geometry).ok());
  ASSERT_EQ(pdf.jobs().size(), 1u);
  EXPECT_EQ(pdf.jobs()[0].rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace kinspan
