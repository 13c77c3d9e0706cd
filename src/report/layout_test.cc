#include "report/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "output/printer_sink.h"
#include "output/report_lines.h"
#include "output/text_sinks.h"

namespace kinspan {
namespace {

// Gives the padding of centred lines, counted for 80 columns and rounded down: the title
// "Relatives of John SMITH  03-07-1991" has 35 characters, so (80 - 35) / 2 gives 22 blanks.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
// Takes the line from the same formatter the report uses, so the long page tests check layout and
// paging; the literal rows in the screen tests pin down the line's own form.
std::string RelativeLine(std::int32_t rin, const std::string& text) {
  return RelativeLineOf(RelativeEvent{rin, MarkedText{text}}).text;
}
// The surname span keeps its default values, as these tests compare only the text.
MarkedText Marked(const std::string& text) { return MarkedText{text}; }
std::string Lines(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += "\r\n";
  return bytes;
}

// The fields run surname, three given names, title, and a flag for a title number. Sixteen
// underscores stand in for a missing first given name even when a second one is there, but a
// missing surname leaves nothing behind.
TEST(NameLineTest, GivenNamesSurnameInCapitalsAndTitle) {
  struct Case {
    NameTexts names;
    std::string expected;
  } cases[] = {
      {{"Smith", "John", "Henry", "", "Jr", true}, "John Henry SMITH Jr"},
      {{"Smith", "John", "Henry", "Paul", "", false}, "John Henry Paul SMITH"},
      {{"de Vries", "Anna", "", "", "", false}, "Anna DE VRIES"},
      {{"Smith", "", "", "", "", false}, "________________ SMITH"},
      {{"Smith", "", "Henry", "", "", false}, "________________ Henry SMITH"},
      // A title number whose text is empty leaves no trailing blank.
      {{"Smith", "John", "", "", "", true}, "John SMITH"},
      {{"", "John", "", "", "", false}, "John"},
      // Only a to z become capitals; other bytes stay as they are.
      {{"m\x81ller", "Karl", "", "", "", false}, "Karl M\x81LLER"},
  };
  // The expected text is printed with a failure, which tells the cases of the table apart.
  for (const Case& c : cases) EXPECT_EQ(NameLine(c.names), c.expected) << c.expected;
}

TEST(MarkedNameLineTest, TheSpanIsOnTheSurname) {
  struct Case {
    NameTexts names;
    std::string surname;
  } cases[] = {
      {{"Smith", "John", "Henry", "", "Jr", true}, "SMITH"},
      {{"m\x81ller", "Karl", "Otto", "Paul", "", false}, "M\x81LLER"},
      {{"Smith", "", "Henry", "", "", false}, "SMITH"},
      {{"", "John", "", "", "", false}, ""},
  };
  for (const Case& c : cases) {
    const MarkedText line = MarkedNameLine(c.names);
    EXPECT_EQ(line.text, NameLine(c.names));
    // The span counts bytes, not characters. It must lie within the text even when there is no
    // surname, because substr throws if its start is past the end; the empty case expects a length
    // of 0.
    EXPECT_EQ(line.text.substr(line.surnameBegin, line.surnameLength), c.surname) << line.text;
  }
}

// Checks the date alone: month and day are padded to two digits, so {3, 7, 1991} gives 03-07-1991.
// The blanks between name and date are covered by the tests that write a title.
TEST(ReportTitleTest, NameTwoBlanksAndTheDate) {
  EXPECT_EQ(DateText({3, 7, 1991}), "03-07-1991");
  EXPECT_EQ(DateText({12, 25, 2024}), "12-25-2024");
}

// The years stand in the order birth, christening, death, burial. A christening or burial is used
// only when the year before it in its pair is empty. A beginning without an end keeps its dash,
// (1850-), while an end without a beginning has none, (1790).
TEST(RelativeTextTest, YearsOfLife) {
  struct Case {
    EventYears years;
    std::string expected;
  } cases[] = {
      {{"1820", "", "1891", ""}, "John SMITH (1820-1891)"},
      {{"1850", "", "", ""}, "John SMITH (1850-)"},
      {{"", "", "", "1790"}, "John SMITH (1790)"},
      {{"", "", "1790", ""}, "John SMITH (1790)"},
      {{"", "1822", "", "1890"}, "John SMITH (1822-1890)"},
      // Birth before christening, death before burial.
      {{"1820", "1822", "1891", "1892"}, "John SMITH (1820-1891)"},
      {{"", "", "", ""}, "John SMITH"},
  };
  for (const Case& c : cases) EXPECT_EQ(RelativeText("John SMITH", c.years), c.expected);
}

// The last case begins with a blank, which serves as the separator after the number; adding
// another would give two.
TEST(SectionSummaryTest, CountAndTitle) {
  EXPECT_EQ(SectionSummary(3, "Children"), "There are 3 Children");
  EXPECT_EQ(SectionSummary(12, "Second Cousins"), "There are 12 Second Cousins");
  EXPECT_EQ(SectionSummary(3, " Aunts and Uncles"), "There are 3 Aunts and Uncles");
}

// A report file that keeps what it is given, or fails from the nth write on.
class FakeReportFile : public ReportDestination {
 public:
  std::string name() const override { return "PRINT.DAT"; }
  Status Write(std::string_view lines) override {
    // Counted before the failure check, so a refused write is counted too and a test can tell
    // whether anything was sent after it.
    ++writes;
    // A failFrom of 0 means that no write fails. With 2, the first write is kept and the second
    // and later ones are refused without touching the contents.
    if (failFrom > 0 && writes >= failFrom)
      return Status::Failure("PRINT.DAT: No space left on device");
    contents.append(lines);
    return Status::Ok();
  }
  std::string contents;
  int writes = 0;
  int failFrom = 0;
};

// Passes writes on to the memory printer until number failFrom, then refuses them. Here 0 does not
// switch failures off: the default of 1 and a value of 0 both refuse the very first write.
class FailingPrinter : public MemoryPrinter {
 public:
  Status Write(std::string_view bytes) override {
    if (++writes >= failFrom) return Status::Failure("out of paper");
    return MemoryPrinter::Write(bytes);
  }
  int writes = 0;
  int failFrom = 1;
};

// The writer to the destination, the page's left margin 5.
struct WriterFixture {
  // The screen destination gets no sink, since the writer already has the console. The cast gives
  // the conditional expression a common type: pointers to two different sink classes do not
  // convert to each other, but both convert to ReportSink*.
  explicit WriterFixture(OutputDestination destination)
      : settings(SettingsFor(destination)),
        writer(console, settings,
               destination == OutputDestination::Printer ? static_cast<ReportSink*>(&printed)
               : destination == OutputDestination::File  ? &text
                                                         : nullptr) {}
  // Static because it runs in the initializer list, before the members it could otherwise use
  // exist.
  static OutputSettings SettingsFor(OutputDestination destination) {
    OutputSettings settings;
    settings.destination = destination;
    settings.page.leftMargin = 5;
    return settings;
  }
  // The order of the members matters: they are built in the order declared, and the sinks take the
  // printer, the file and the page settings, and the writer takes the sinks. Moving one above what
  // it uses would hand it an object not yet built.
  MemoryConsole console;
  MemoryPrinter printer;
  FakeReportFile file;
  OutputSettings settings;
  PrinterSink printed{printer, settings.page};
  TextSink text{file, kCp437Text};
  ReportWriter writer;
};

TEST(ReportWriterTest, ScreenShowsTitlePromptAndLinesWhateverTheDestination) {
  WriterFixture f(OutputDestination::Screen);
  f.console.Locate(10, 10);
  // Leaves something on row 10, so that its being empty later proves the title cleared the screen.
  f.console.Write("old text");
  WriteReportTitle(f.writer, 1, Marked("John SMITH"), {3, 7, 1991});
  bool firstLine = true;
  WriteSectionHeading(f.writer, "Children", firstLine);
  // The first call cleared firstLine, so this one must write nothing; a second heading would push
  // the relative below row 5.
  WriteSectionHeading(f.writer, "Children", firstLine);
  WriteRelativeLine(f.writer, 2, Marked("Ann SMITH (1850-)"));
  WriteSectionSummary(f.writer, "There are 1 Children");
  const ScreenBuffer& screen = f.console.screen();
  // The title takes row 1, the heading rows 2 to 4 with a blank line on either side, the relative
  // row 5, and the summary rows 6 and 7 with a blank line before it.
  EXPECT_EQ(screen.TrimmedRow(1), Blanks(22) + "Relatives of John SMITH  03-07-1991");
  EXPECT_EQ(screen.TrimmedRow(2), "");
  EXPECT_EQ(screen.TrimmedRow(3), Blanks(36) + "Children");
  EXPECT_EQ(screen.TrimmedRow(4), "");
  EXPECT_EQ(screen.TrimmedRow(5), "     2.  Ann SMITH (1850-)");
  EXPECT_EQ(screen.TrimmedRow(6), "");
  EXPECT_EQ(screen.TrimmedRow(7), "There are 1 Children");
  EXPECT_EQ(screen.TrimmedRow(10), "");
  EXPECT_EQ(screen.TrimmedRow(25), Blanks(24) + "Hit any key to quit");
  EXPECT_TRUE(f.printer.jobs().empty());
  EXPECT_EQ(f.file.writes, 0);
}

TEST(ReportWriterTest, ScreenScrollsBelowThePrompt) {
  WriterFixture f(OutputDestination::Screen);
  WriteReportTitle(f.writer, 1, Marked("John SMITH"), {3, 7, 1991});
  // The title and 30 relatives make 31 lines. Each ends with a line break that leaves the cursor
  // on row 24, so the last 23 lines stay on rows 1 to 23: RIN 8 at the top, RIN 30 at the bottom.
  // Row 25 lies outside the scrolling and keeps its prompt.
  for (int rin = 1; rin <= 30; ++rin) WriteRelativeLine(f.writer, rin, Marked("X"));
  EXPECT_EQ(f.console.screen().TrimmedRow(24), "");
  EXPECT_EQ(f.console.screen().TrimmedRow(23), "    30.  X");
  EXPECT_EQ(f.console.screen().TrimmedRow(1), "     8.  X");
  EXPECT_EQ(f.console.screen().TrimmedRow(25), Blanks(24) + "Hit any key to quit");
}

TEST(ReportWriterTest, FileGetsTheScreenLinesWithoutMarginsOrPages) {
  WriterFixture f(OutputDestination::File);
  WriteReportTitle(f.writer, 1, Marked("John SMITH"), {3, 7, 1991});
  bool firstLine = true;
  WriteSectionHeading(f.writer, " Aunts and Uncles", firstLine);
  // Seventy lines are more than a 66-line sheet holds, so a page turn would show up as a form feed
  // in the file.
  for (int rin = 1; rin <= 70; ++rin) WriteRelativeLine(f.writer, rin, Marked("X"));
  WriteSectionSummary(f.writer, "There are 70 Aunts and Uncles");
  FinishPrinting(f.writer);

  // The left margin of 5 is absent here. The heading's own leading blank counts as part of its 17
  // characters, giving 31 blanks before it.
  std::string expected = Blanks(22) + "Relatives of John SMITH  03-07-1991\r\n" + "\r\n" +
                         Blanks(31) + " Aunts and Uncles\r\n\r\n";
  for (int rin = 1; rin <= 70; ++rin) expected += RelativeLine(rin, "X") + "\r\n";
  expected += "\r\nThere are 70 Aunts and Uncles\r\n";
  EXPECT_EQ(f.file.contents, expected);
  // One append per write: title, heading, 70 relatives, summary.
  EXPECT_EQ(f.file.writes, 73);
  EXPECT_EQ(f.printed.paginator(), nullptr);  // no page is counted
  EXPECT_FALSE(f.writer.failed());
}

TEST(ReportWriterTest, AppendsThroughTheFileSystemOneOpenPerWrite) {
  MemoryConsole console;
  MemoryPrinter printer;
  MemoryFileSystem files;
  // Text already in the file must survive, which shows that the report is appended and does not
  // replace it.
  files.Put("C:\\PAF\\PRINT.DAT", "earlier report\r\n");
  AppendingFile file(files, "C:\\PAF\\PRINT.DAT");
  TextSink text(file, kCp437Text);
  OutputSettings settings;
  settings.destination = OutputDestination::File;
  ReportWriter writer{console, settings, &text};
  WriteReportTitle(writer, 1, Marked("A B"), {1, 2, 2003});
  WriteRelativeLine(writer, 5, Marked("C D"));
  EXPECT_EQ(files.Get("C:\\PAF\\PRINT.DAT"),
            "earlier report\r\n" + Blanks(26) + "Relatives of A B  01-02-2003\r\n     5.  C D\r\n");
}

// Top margin 6, paper 66, bottom 6, left margin 5: the title on line 7, the
// relative that brings the count to 60 ends its page, the next one is on
// the seventh line of the new page.
TEST(ReportWriterTest, PrinterPagesAtTheBottomMargin) {
  WriterFixture f(OutputDestination::Printer);
  WriteReportTitle(f.writer, 1, Marked("John SMITH"), {3, 7, 1991});
  EXPECT_EQ(f.printed.paginator()->lineCount(), 7);
  // The title brought the count to 7, and 53 relatives bring it to 60, which is 66 - 6. That last
  // line turns the page at once, and the new top margin leaves the count at 6.
  for (int rin = 1; rin <= 53; ++rin) WriteRelativeLine(f.writer, rin, Marked("X"));
  EXPECT_EQ(f.printed.paginator()->lineCount(), 6);
  WriteRelativeLine(f.writer, 54, Marked("X"));
  EXPECT_EQ(f.printed.paginator()->lineCount(), 7);
  FinishPrinting(f.writer);
  EndReport(f.writer);

  std::string expected =
      Lines(6) + Blanks(5) + Blanks(22) + "Relatives of John SMITH  03-07-1991\r\n";
  for (int rin = 1; rin <= 53; ++rin) expected += Blanks(5) + RelativeLine(rin, "X") + "\r\n";
  // The line end after the form feed is the first of the six lines of top margin, so five more
  // follow.
  expected += "\x0C\r\n" + Lines(5);
  expected += Blanks(5) + RelativeLine(54, "X") + "\r\n";
  // This form feed comes from EndReport, not from the page count, which stands at only 7.
  expected += "\x0C\r\n";
  // An ASSERT, because the next line reads jobs()[0] and must not run when there is no job.
  ASSERT_EQ(f.printer.jobs().size(), 1u);
  EXPECT_EQ(f.printer.jobs()[0], expected);
  EXPECT_FALSE(f.printer.open());
}

TEST(ReportWriterTest, PrinterHeadingsAndSummariesCountButNeverTurnThePage) {
  WriterFixture f(OutputDestination::Printer);
  // The page is changed after the sink was built but before anything is written; the expected
  // counts depend on the sink seeing these values. The margin is reached at 10 - 2 = 8 lines.
  f.settings.page.leftMargin = 0;
  f.settings.page.topMargin = 0;
  f.settings.page.paperHeight = 10;
  f.settings.page.bottomMargin = 2;
  f.settings.page.compressed = -1;
  WriteReportTitle(f.writer, 1, Marked("A B"), {1, 2, 2003});                           // count 1
  for (int rin = 1; rin <= 3; ++rin) WriteRelativeLine(f.writer, rin, Marked("X"));  // 4
  bool firstLine = true;
  WriteSectionHeading(f.writer, "H", firstLine);  // 7
  WriteSectionSummary(f.writer, "S");             // 9: past the margin, no page
  EXPECT_EQ(f.printed.paginator()->lineCount(), 9);
  WriteRelativeLine(f.writer, 4, Marked("X"));  // 10: the page turns, no top margin
  EXPECT_EQ(f.printed.paginator()->lineCount(), 0);
  FinishPrinting(f.writer);

  std::string title = Blanks(26) + "Relatives of A B  01-02-2003";
  std::string expected = "\x0F" + title + "\r\n";
  for (int rin = 1; rin <= 3; ++rin) expected += RelativeLine(rin, "X") + "\r\n";
  // FinishPrinting adds the final 0x12, matching the 0x0F before the title. EndReport is not
  // called, so the one form feed is the page turn after RIN 4.
  expected += "\r\nH\r\n\r\n\r\nS\r\n" + RelativeLine(4, "X") + "\r\n\x0C\r\n\x12";
  EXPECT_EQ(f.printer.jobs()[0], expected);
}

TEST(ReportWriterTest, ReportFileFailureIsKeptAndNothingMoreIsSent) {
  WriterFixture f(OutputDestination::File);
  // The title is write 1 and succeeds, RIN 1 is write 2 and fails, and RIN 2 must not be sent,
  // which leaves the count at 2.
  f.file.failFrom = 2;
  WriteReportTitle(f.writer, 1, Marked("A B"), {1, 2, 2003});
  WriteRelativeLine(f.writer, 1, Marked("X"));
  WriteRelativeLine(f.writer, 2, Marked("X"));
  EXPECT_TRUE(f.writer.failed());
  EXPECT_EQ(f.writer.failure.message(), "Report file PRINT.DAT: No space left on device");
  EXPECT_EQ(f.file.writes, 2);
  // The screen carries on; the engine ends the report in order.
  EXPECT_EQ(f.console.screen().TrimmedRow(3), "     2.  X");
}

TEST(ReportWriterTest, PrinterFailureIsKept) {
  MemoryConsole console;
  FailingPrinter printer;
  printer.failFrom = 2;
  OutputSettings settings;
  settings.destination = OutputDestination::Printer;
  PrinterSink printed(printer, settings.page);
  ReportWriter writer{console, settings, &printed};
  WriteReportTitle(writer, 1, Marked("A B"), {1, 2, 2003});
  // Holds only while the title, with its top margin, reaches the printer as a single write; split
  // in two, it would already fail here.
  EXPECT_FALSE(writer.failed());
  WriteRelativeLine(writer, 1, Marked("X"));
  WriteRelativeLine(writer, 2, Marked("X"));
  EXPECT_EQ(writer.failure.message(), "Printer: out of paper");
  EXPECT_EQ(printer.writes, 2);
  // Ending after a failure must still close the job, but without sending the last form feed, so
  // the count of writes stays at 2.
  EndReport(writer);
  EXPECT_FALSE(printer.open());
  EXPECT_EQ(printer.writes, 2);
}

}  // namespace
}  // namespace kinspan
