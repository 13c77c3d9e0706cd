/*
 * Checks how names and words choose a format, and how RunReportFile treats text and whole
 * documents differently. One short report, kReport, is written through file() into a memory file
 * system, and the tests read the files back before or after Finish. Text must be in the file at
 * once, while a document must leave the old contents alone until Finish.
 */
#include "shell/report_formats.h"

#include <gtest/gtest.h>

#include "host/memory_file_system.h"
#include "output/html_sink.h"

namespace kinspan {
namespace {

// The last three cases are near misses: "HTM" has no dot, "R.HTM.TXT" has the extension in the
// middle, and "R.XHTML" ends in HTML but not in .HTML. All three fall back to text.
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

// \x81 is the small u with umlaut in code page 437. The two numbers after each marked text give
// the start and length of the surname: 5 and 6 in the title cover the M to the R, skipping "Karl
// ".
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

void WriteAll(RunReportFile& run) {
  for (const ReportEvent& event : kReport) EXPECT_TRUE(run.file().Write(event).ok());
}

// Text is added to the file as it is written, in code page 437 or in
// UTF-8 with CR LF and the accented capital.
TEST(RunReportFileTest, TextIsAppendedAsItIsWritten) {
  MemoryFileSystem files;
  files.Put("C:\\PRINT.DAT", "before\r\n");
  RunReportFile cp437(files, "C:\\PRINT.DAT", false);
  ASSERT_TRUE(cp437.file().Write(kReport[0]).ok());
  // The 22 blanks centre the title on 80 columns: it is 36 characters long, and (80 - 36) / 2 =
  // 22. The earlier line stays in front of it, and all this is there before Finish is called.
  EXPECT_EQ(files.Get("C:\\PRINT.DAT"), "before\r\n" + std::string(22, ' ') +
                                            "Relatives of Karl M\x81LLER  03-07-1991\r\n");
  ASSERT_TRUE(cp437.Finish(PageGeometry{}, false).ok());

  RunReportFile utf8(files, "C:\\UTF.TXT", true);
  WriteAll(utf8);
  ASSERT_TRUE(utf8.Finish(PageGeometry{}, false).ok());
  const std::string text = files.Get("C:\\UTF.TXT");
  // Inside the surname the small \x81 comes out as the capital U with umlaut, which is C3 9C in
  // UTF-8.
  EXPECT_NE(text.find("     2.  Ida M\xC3\x9CLLER\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("M\xC3\x9CLLER, Ida - d\r\n"), std::string::npos) << text;
  // The first line feed must belong to the first CR LF. Text without any line end fails too, since
  // npos + 1 wraps round to 0.
  EXPECT_EQ(text.find('\n', 0), text.find("\r\n", 0) + 1);
}

// A document is made whole at the end and replaces the file.
TEST(RunReportFileTest, DocumentsReplaceTheFileAtTheEnd) {
  MemoryFileSystem files;
  files.Put("C:\\R.HTM", "old");
  files.Put("C:\\R.PDF", "old");
  RunReportFile html(files, "C:\\R.HTM", false);
  RunReportFile pdf(files, "C:\\R.PDF", false);
  WriteAll(html);
  WriteAll(pdf);
  EXPECT_EQ(files.Get("C:\\R.HTM"), "old");
  EXPECT_EQ(files.Get("C:\\R.PDF"), "old");
  ASSERT_TRUE(html.Finish(PageGeometry{}, true).ok());
  ASSERT_TRUE(pdf.Finish(PageGeometry{}, false).ok());
  // Finish was given `batch` true here, so this also shows that the flag reaches HtmlDocument.
  EXPECT_EQ(files.Get("C:\\R.HTM"), HtmlDocument(kReport, true));
  EXPECT_EQ(files.Get("C:\\R.PDF").rfind("%PDF-", 0), 0u);
}

TEST(RunReportFileTest, ADocumentThatCannotBeWrittenSaysWhy) {
  MemoryFileSystem files;
  // The directory C:\NONE was never made, so the replacement fails in Finish. The writes before it
  // still succeed, as they only gather events.
  RunReportFile html(files, "C:\\NONE\\R.HTM", false);
  WriteAll(html);
  Status status = html.Finish(PageGeometry{}, false);
  // rfind from position 0 tests for a prefix: the message has to open with the path, once,
  // whichever step failed.
  EXPECT_EQ(status.message().rfind("Report file C:\\NONE\\R.HTM", 0), 0u) << status.message();
}

}  // namespace
}  // namespace kinspan
