#include "output/printer_sink.h"

#include <gtest/gtest.h>

#include "output/test_events.h"

namespace kinspan {
namespace {

TEST(RawStepBytesTest, TheLeftMarginOnlyBeforeText) {
  struct Case {
    int leftMargin;
    std::string text;
    std::string bytes;
  } cases[] = {
      {5, "text", "     text\r\n"},
      {5, "", "\r\n"},
      {0, "text", "text\r\n"},
      {-3, "text", "text\r\n"},
  };
  for (const Case& c : cases) {
    PageGeometry geometry;
    geometry.leftMargin = static_cast<std::int16_t>(c.leftMargin);
    EXPECT_EQ(RawStepBytes(PrintStep{PrintStepKind::Line, MarkedText{c.text}}, geometry), c.bytes)
        << c.leftMargin;
  }
  EXPECT_EQ(RawStepBytes(PrintStep{PrintStepKind::FormFeed, {}}, PageGeometry{}), "\x0C");
}

// A new page is a form feed, a line end and the rest of the top margin; a
// top margin of none still gets the line end.
TEST(RawStepBytesTest, ANewPageKeepsTheTopMargin) {
  struct Case {
    int topMargin;
    std::string newPage;
  } cases[] = {{6, "\x0C\r\n\r\n\r\n\r\n\r\n\r\n"}, {1, "\x0C\r\n"}, {0, "\x0C\r\n"}};
  for (const Case& c : cases) {
    PageGeometry geometry;
    geometry.topMargin = static_cast<std::int16_t>(c.topMargin);
    const std::vector<ReportEvent> events = {TitleEvent{1, Named("A", "B"), "01-02-2003"},
                                             IndexHeadingEvent{}};
    const std::vector<std::string> jobs = RawPrintJobs(LayOut(events, geometry), geometry);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string& job = jobs[0];
    const std::size_t feed = job.find('\x0C');
    ASSERT_NE(feed, std::string::npos);
    // Then the heading: an empty line and the centred title.
    EXPECT_EQ(job.substr(feed, c.newPage.size() + 3), c.newPage + "\r\n ") << c.topMargin;
  }
}

// Each event of a report in turn, as the report writes them.
Status PrintAll(PrinterSink& sink, const std::vector<ReportEvent>& events) {
  for (const ReportEvent& event : events) {
    if (Status status = sink.Emit(event); !status.ok()) return status;
  }
  return Status::Ok();
}

TEST(PrinterSinkTest, APdfPrinterGetsEachReportAsOneDocument) {
  MemoryPrinter printer(PrinterFormat::Pdf);
  const PageGeometry geometry;
  PrinterSink sink(printer, geometry);
  const std::vector<ReportEvent> events = HoltEvents();
  ASSERT_TRUE(PrintAll(sink, events).ok());
  ASSERT_TRUE(PrintAll(sink, events).ok());
  ASSERT_EQ(printer.jobs().size(), 2u);
  EXPECT_FALSE(printer.open());
  for (const std::string& job : printer.jobs()) {
    EXPECT_EQ(job.rfind("%PDF-", 0), 0u);
    EXPECT_NE(job.find("%%EOF", job.size() - 8), std::string::npos);
  }
}

class RefusingPrinter : public MemoryPrinter {
 public:
  using MemoryPrinter::MemoryPrinter;
  Status Open() override { return Status::Failure("lp: no such printer"); }
};

TEST(PrinterSinkTest, APrinterThatCannotOpenGetsNothing) {
  for (PrinterFormat format : {PrinterFormat::Raw, PrinterFormat::Pdf}) {
    RefusingPrinter printer(format);
    const PageGeometry geometry;
    PrinterSink sink(printer, geometry);
    EXPECT_EQ(PrintAll(sink, HoltEvents()).message(), "lp: no such printer");
    EXPECT_TRUE(printer.jobs().empty());
  }
}

// A batch notice is a job and a page of its own: after the top margin,
// with the left margin, fed out at the end; on a PDF printer, a document.
TEST(PrinterSinkTest, ABatchNoticeIsAJobOfItsOwn) {
  PageGeometry geometry;
  geometry.leftMargin = 3;
  geometry.topMargin = 2;
  const ReportEvent notice = BatchNoticeEvent{"Line 2 of B skipped: no number."};
  MemoryPrinter printer;
  PrinterSink raw(printer, geometry);
  ASSERT_TRUE(raw.Emit(notice).ok());
  EXPECT_EQ(printer.jobs(),
            std::vector<std::string>{"\r\n\r\n   Line 2 of B skipped: no number.\r\n\x0C\r\n"});
  EXPECT_FALSE(printer.open());
  EXPECT_EQ(raw.paginator(), nullptr);

  MemoryPrinter pdf(PrinterFormat::Pdf);
  PrinterSink drawn(pdf, geometry);
  ASSERT_TRUE(drawn.Emit(notice).ok());
  ASSERT_EQ(pdf.jobs().size(), 1u);
  EXPECT_EQ(pdf.jobs()[0].rfind("%PDF-", 0), 0u);
}

// A raw printer gets the bytes of each report as they are written, the
// same bytes as the steps of the whole report give, one job a report.
TEST(PrinterSinkTest, ARawPrinterGetsEachReportsBytesAsWritten) {
  PageGeometry geometry;
  geometry.compressed = -1;
  geometry.leftMargin = 5;
  MemoryPrinter printer;
  PrinterSink sink(printer, geometry);
  const std::vector<ReportEvent> events = HoltEvents();
  ASSERT_TRUE(sink.Emit(events[0]).ok());
  EXPECT_TRUE(printer.open());
  ASSERT_NE(sink.paginator(), nullptr);
  for (std::size_t i = 1; i < events.size(); ++i) ASSERT_TRUE(sink.Emit(events[i]).ok());
  ASSERT_TRUE(PrintAll(sink, events).ok());
  const std::string job = RawPrintJobs(LayOut(events, geometry), geometry).at(0);
  EXPECT_EQ(printer.jobs(), (std::vector<std::string>{job, job}));
  EXPECT_FALSE(printer.open());
}

// A write that fails closes the job: the report gets nothing more there.
TEST(PrinterSinkTest, AFailedWriteClosesTheJob) {
  class OutOfPaper : public MemoryPrinter {
   public:
    Status Write(std::string_view) override { return Status::Failure("out of paper"); }
  };
  OutOfPaper printer;
  const PageGeometry geometry;
  PrinterSink sink(printer, geometry);
  EXPECT_EQ(sink.Emit(HoltEvents()[0]).message(), "out of paper");
  EXPECT_FALSE(printer.open());
  EXPECT_EQ(sink.paginator(), nullptr);
}

}  // namespace
}  // namespace kinspan
