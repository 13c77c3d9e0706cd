#include "output/report_format.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "host/memory_file_system.h"
#include "output/html_sink.h"
#include "output/pdf_sink.h"
#include "output/test_events.h"
#include "output/test_tools.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

TEST(ReportFormatTest, TheNameSaysTheFormat) {
  struct Case {
    const char* name;
    bool utf8Text;
    ReportFormat format;
  } cases[] = {
      {"C:\\PAF\\R122.HTM", false, ReportFormat::Html},
      {"r122.html", true, ReportFormat::Html},
      {"R122.PDF", false, ReportFormat::Pdf},
      {"R122.pdf", true, ReportFormat::Pdf},
      {"PRINT.DAT", false, ReportFormat::Cp437Text},
      {"PRINT.DAT", true, ReportFormat::Utf8Text},
      {"HTM", false, ReportFormat::Cp437Text},
      {"R.HTM.TXT", false, ReportFormat::Cp437Text},
      {"R.XHTML", false, ReportFormat::Cp437Text},
  };
  for (const Case& c : cases) EXPECT_EQ(ReportFormatOfName(c.name, c.utf8Text), c.format) << c.name;
  EXPECT_EQ(ReportFormatNamed("utf8"), ReportFormat::Utf8Text);
  EXPECT_EQ(ReportFormatNamed("TEXT"), ReportFormat::Cp437Text);
  EXPECT_EQ(ReportFormatNamed("Pdf"), ReportFormat::Pdf);
  EXPECT_EQ(ReportFormatNamed("html"), ReportFormat::Html);
  EXPECT_FALSE(ReportFormatNamed("doc").has_value());
  EXPECT_FALSE(ReportFormatNamed("").has_value());
}

const std::vector<ReportEvent> kReport = {
    TitleEvent{1, MarkedText{"Karl M\x81LLER", 5, 6}, "03-07-1991"},
    SectionHeadingEvent{"Children"},
    RelativeEvent{2, MarkedText{"Ida M\x81LLER", 4, 6}},
    SectionSummaryEvent{"There are 1 Children"},
    SectionsEndEvent{},
    IndexHeadingEvent{},
    IndexEntryEvent{2, MarkedText{"M\x81LLER, Ida - d", 0, 6}},
    IndexEntryEvent{1, MarkedText{"M\x81LLER, Karl - i", 0, 6}},
    ReportEndEvent{},
};

// The report file at `path` in the format its name asks for.
ReportFileSink FileNamed(FileSystem& files, const std::string& path, bool utf8Text,
                         bool batch = false) {
  FormatOptions options;
  options.batch = batch;
  return ReportFileSink(files, path, ReportFormatOfName(path, utf8Text), options);
}

void WriteAll(ReportSink& run) {
  for (const ReportEvent& event : kReport) EXPECT_TRUE(run.Emit(event).ok());
}

// Text is added to the file as it is written, in code page 437 or in
// UTF-8 with CR LF and the accented capital.
TEST(ReportFileSinkTest, TextIsAppendedAsItIsWritten) {
  MemoryFileSystem files;
  files.Put("C:\\PRINT.DAT", "before\r\n");
  ReportFileSink cp437 = FileNamed(files, "C:\\PRINT.DAT", false);
  ASSERT_TRUE(cp437.Emit(kReport[0]).ok());
  EXPECT_EQ(files.Get("C:\\PRINT.DAT"), "before\r\n" + std::string(22, ' ') +
                                            "Relatives of Karl M\x81LLER  03-07-1991\r\n");
  ASSERT_TRUE(cp437.Close().ok());

  ReportFileSink utf8 = FileNamed(files, "C:\\UTF.TXT", true);
  WriteAll(utf8);
  ASSERT_TRUE(utf8.Close().ok());
  const std::string text = files.Get("C:\\UTF.TXT");
  EXPECT_NE(text.find("     2.  Ida M\xC3\x9CLLER\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("M\xC3\x9CLLER, Ida - d\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find('\n', 0), text.find("\r\n", 0) + 1);
}

// A document is made whole at the end and replaces the file.
TEST(ReportFileSinkTest, DocumentsReplaceTheFileAtTheEnd) {
  MemoryFileSystem files;
  files.Put("C:\\R.HTM", "old");
  files.Put("C:\\R.PDF", "old");
  ReportFileSink html = FileNamed(files, "C:\\R.HTM", false, true);
  ReportFileSink pdf = FileNamed(files, "C:\\R.PDF", false);
  WriteAll(html);
  WriteAll(pdf);
  EXPECT_EQ(files.Get("C:\\R.HTM"), "old");
  EXPECT_EQ(files.Get("C:\\R.PDF"), "old");
  ASSERT_TRUE(html.Close().ok());
  ASSERT_TRUE(pdf.Close().ok());
  EXPECT_EQ(files.Get("C:\\R.HTM"), HtmlDocument(kReport, true));
  EXPECT_EQ(files.Get("C:\\R.PDF").rfind("%PDF-", 0), 0u);
}

TEST(ReportFileSinkTest, ADocumentThatCannotBeWrittenSaysWhy) {
  MemoryFileSystem files;
  ReportFileSink html = FileNamed(files, "C:\\NONE\\R.HTM", false);
  WriteAll(html);
  Status status = html.Close();
  EXPECT_EQ(status.message().rfind("C:\\NONE\\R.HTM: ", 0), 0u) << status.message();
}

// A PDF's bytes without its creation date, which tells two makings apart.
std::string Undated(std::string pdf) {
  const std::string lead = "/CreationDate (";
  if (const std::size_t at = pdf.find(lead); at != std::string::npos) {
    pdf.erase(at, pdf.find(')', at) - at);
  }
  return pdf;
}

// With the outline taken ahead, a document goes out as its reports come,
// the same bytes as the one made whole at the end: HTML a report at a
// time, its head counting every report and holding the spouse lines'
// style, each report led by its contents; PDF page by page, "Page n of m"
// counting the whole batch with the key and the notice of an abandoned
// report, the bookmarks as the whole document has them.
TEST(DocumentSinkTest, AnOutlinedDocumentIsWrittenAsItsReportsCome) {
  std::vector<ReportEvent> events = LargeFamilyEvents();
  events.insert(events.begin() + 3, RelativeEvent{90, Named("Una", "MOSS"), true, "wife"});
  std::vector<CodeWords> key;
  key.reserve(60);
  for (int n = 0; n < 60; ++n) key.push_back({"c" + std::to_string(n), "child"});
  events.back() = ReportEndEvent{true, 140, key};
  events.push_back(BatchNoticeEvent{"Line 2 of B.RIN skipped"});
  for (const ReportEvent& event : HoltEvents()) events.push_back(event);
  const auto firstEnd = static_cast<std::size_t>(
      std::find_if(events.begin(), events.end(),
                   [](const ReportEvent& e) { return std::holds_alternative<ReportEndEvent>(e); }) -
      events.begin());

  FormatOptions options;
  options.batch = true;
  options.outline = OutlineOf(events, nullptr);
  MemoryDestination html;
  const std::unique_ptr<ReportSink> htmlSink = SinkFor(ReportFormat::Html, html, options);
  for (std::size_t i = 0; i <= firstEnd; ++i) ASSERT_TRUE(htmlSink->Emit(events[i]).ok());
  const std::string whole = HtmlDocument(events, true);
  ASSERT_FALSE(html.bytes().empty());
  EXPECT_EQ(whole.rfind(html.bytes(), 0), 0u) << "the first report goes out at its end";
  EXPECT_NE(html.bytes().find("</article>"), std::string::npos);
  EXPECT_NE(html.bytes().find(" and 1 more</title>"), std::string::npos);
  EXPECT_NE(html.bytes().find("li.spouse {"), std::string::npos);
  EXPECT_NE(html.bytes().find("<nav class=\"contents\">"), std::string::npos);
  for (std::size_t i = firstEnd + 1; i < events.size(); ++i) {
    ASSERT_TRUE(htmlSink->Emit(events[i]).ok());
  }
  ASSERT_TRUE(htmlSink->Close().ok());
  EXPECT_EQ(html.bytes(), whole);

  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler-utils";
  options.outline = OutlineOf(events, &options.page);
  ASSERT_GT(options.outline->sheets,
            static_cast<int>(LayOutSheets(LayOut(events, options.page), options.page).size()))
      << "the key's lines take a page of their own";
  MemoryDestination pdf;
  const std::unique_ptr<ReportSink> pdfSink = SinkFor(ReportFormat::Pdf, pdf, options);
  for (std::size_t i = 0; i <= firstEnd; ++i) ASSERT_TRUE(pdfSink->Emit(events[i]).ok());
  EXPECT_GT(pdf.writes(), 0) << "the first pages go out before the end";
  for (std::size_t i = firstEnd + 1; i < events.size(); ++i) {
    ASSERT_TRUE(pdfSink->Emit(events[i]).ok());
  }
  ASSERT_TRUE(pdfSink->Close().ok());
  std::string made;
  ASSERT_TRUE(PdfDocument(events, options.page, &made).ok());
  TempDir dir;
  WriteBytes(dir.prefix() + "streamed.pdf", pdf.bytes());
  WriteBytes(dir.prefix() + "whole.pdf", made);
  const auto pages = PdfPages(dir.prefix() + "streamed.pdf");
  EXPECT_EQ(pages, PdfPages(dir.prefix() + "whole.pdf"));
  ASSERT_EQ(static_cast<int>(pages.size()), options.outline->sheets);
  EXPECT_EQ(pages.front().back(), "Page 1 of " + std::to_string(pages.size()));
  EXPECT_EQ(PdfInfo(dir.prefix() + "streamed.pdf", "Title"),
            PdfInfo(dir.prefix() + "whole.pdf", "Title"));
  EXPECT_EQ(Undated(pdf.bytes()), Undated(made));
  EXPECT_NE(made.find("/Title (Relationship codes: 60)"), std::string::npos);
}

// A destination that fails: the failure comes at Close, as it did when
// the document was written whole there, and nothing more is tried.
TEST(DocumentSinkTest, AWriteFailureComesAtClose) {
  class Failing : public ReportDestination {
   public:
    Status Write(std::string_view) override {
      ++writes;
      return Status::Failure("R.HTM: No space left on device");
    }
    std::string name() const override { return "R.HTM"; }
    int writes = 0;
  } failing;
  FormatOptions options;
  options.outline = OutlineOf(kReport, nullptr);
  const std::unique_ptr<ReportSink> sink = SinkFor(ReportFormat::Html, failing, options);
  for (const ReportEvent& event : kReport) EXPECT_TRUE(sink->Emit(event).ok());
  EXPECT_EQ(sink->Close().message(), "R.HTM: No space left on device");
  EXPECT_EQ(failing.writes, 1);
}

}  // namespace
}  // namespace kinspan
