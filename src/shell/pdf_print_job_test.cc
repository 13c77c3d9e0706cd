/*
 * Checks that printer settings reach the page geometry unchanged, and that a report arrives at an
 * in-memory printer as one closed PDF job, or not at all when the printer refuses to open.
 */
#include "shell/pdf_print_job.h"

#include <gtest/gtest.h>

#include "output/test_events.h"

// fontconfig keeps what it loads for the life of the process; the leak
// checker of the sanitizer build is told so (one definition for the whole
// shell test program). The name is the sanitizer runtime's hook.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT(bugprone-reserved-identifier)
  return "leak:libfontconfig.so\n";
}

namespace kinspan {
namespace {

TEST(PdfPrintJobTest, GeometryIsThePrinterSettings) {
  OutputSettings settings;
  settings.compressed = -1;
  settings.compressOnCodes = {27, 15, 1, 2, 3};
  settings.compressOffCodes = {27, 18, 4, 5, 6};
  settings.compressOnCount = 2;
  settings.compressOffCount = 3;
  settings.topMargin = 4;
  settings.bottomMargin = 5;
  settings.leftMargin = 7;
  settings.rightMargin = 8;
  settings.paperHeight = 70;
  settings.paperWidth = 132;
  PageGeometry geometry = PageGeometryOf(settings);
  EXPECT_TRUE(geometry.compressedPrint());
  // Only as many codes as the count says are sent: 2 of {27, 15, 1, 2, 3} gives 1B 0F, and 3 of
  // the off codes gives 1B 12 04.
  EXPECT_EQ(CompressOnBytes(geometry), "\x1B\x0F");
  EXPECT_EQ(CompressOffBytes(geometry), "\x1B\x12\x04");
  EXPECT_EQ(geometry.topMargin, 4);
  EXPECT_EQ(geometry.bottomMargin, 5);
  EXPECT_EQ(geometry.leftMargin, 7);
  EXPECT_EQ(geometry.rightMargin, 8);
  EXPECT_EQ(geometry.paperHeight, 70);
  EXPECT_EQ(geometry.paperWidth, 132);
}

TEST(PdfPrintJobTest, TheReportIsOnePdfJob) {
  MemoryPrinter printer(PrinterFormat::Pdf);
  const std::vector<ReportEvent> events = HoltEvents();
  ASSERT_TRUE(PrintPdfJob(printer, events, PageGeometry{}).ok());
  ASSERT_EQ(printer.jobs().size(), 1u);
  EXPECT_FALSE(printer.open());
  const std::string& job = printer.jobs()[0];
  // Searching backwards from position 0 can match only at the start, so this asks for the PDF
  // header first.
  EXPECT_EQ(job.rfind("%PDF-", 0), 0u);
  // The search starts 8 bytes before the end and the marker takes 5, so at most 3 bytes may follow
  // it.
  EXPECT_NE(job.find("%%EOF", job.size() - 8), std::string::npos);
}

// Only Open is replaced, so a job sent in spite of the refusal would still show up in jobs().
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

}  // namespace
}  // namespace kinspan
