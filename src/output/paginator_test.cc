#include "output/paginator.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "output/printer_sink.h"
#include "output/test_events.h"

namespace kinspan {
namespace {

std::string Lines(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += "\r\n";
  return bytes;
}

std::vector<std::string> Jobs(const std::vector<ReportEvent>& events,
                              const PageGeometry& geometry) {
  return RawPrintJobs(LayOut(events, geometry), geometry);
}

// Compressed print, top margin 6, left margin 5: the index from a new page
// under its heading, the codes off before it, a form feed at the end.
TEST(RawPrinterTest, HoltFamilyGetsTodaysBytes) {
  PageGeometry geometry;
  geometry.compressed = -1;
  geometry.leftMargin = 5;
  auto printed = [](const std::string& line) {
    return line.empty() ? std::string("\r\n") : Blanks(5) + line + "\r\n";
  };
  const std::vector<std::string> lines = HoltLines();
  std::string expected = "\x0F" + Lines(6);
  for (std::size_t i = 0; i < 20; ++i) expected += printed(lines[i]);
  expected += "\x12";
  expected += "\x0C" + Lines(6);
  for (std::size_t i = 20; i < lines.size(); ++i) expected += printed(lines[i]);
  expected += "\x0C\r\n";
  EXPECT_EQ(Jobs(HoltEvents(), geometry), std::vector<std::string>{expected});
}

// The title is line 7 and the heading ends on line 10, so the 50th child
// brings the count to 60 and ends the page; the index counts from the top
// margin, so its 51st line is the last of its page.
TEST(RawPrinterTest, PagesTurnAtTheBottomMarginInTheReportAndTheIndex) {
  const std::vector<ReportEvent> events = LargeFamilyEvents();
  const std::string page = "\x0C" + Lines(6);
  std::string expected = Lines(6) + Blanks(24) + "Relatives of Max DOE  03-07-1991\r\n" + "\r\n" +
                         Blanks(36) + "Children\r\n\r\n";
  int relatives = 0;
  int entries = 0;
  for (const ReportEvent& event : events) {
    if (const auto* relative = std::get_if<RelativeEvent>(&event)) {
      char number[16];
      std::snprintf(number, sizeof number, "%6d.  ", static_cast<int>(relative->rin));
      expected += number + relative->text.text + "\r\n";
      if (++relatives == 50) expected += page;
    } else if (const auto* entry = std::get_if<IndexEntryEvent>(&event)) {
      expected += entry->line.text + "\r\n";
      if (++entries == 51) expected += page;
    } else if (std::holds_alternative<IndexHeadingEvent>(event)) {
      expected +=
          "\r\nThere are 65 Children\r\n" + page + "\r\n" + Blanks(34) + "Index of Names\r\n\r\n";
    }
  }
  expected += "\x0C\r\n";
  EXPECT_EQ(Jobs(events, PageGeometry{}), std::vector<std::string>{expected});
}

TEST(RawPrinterTest, HeadingsAndSummariesCountButNeverTurnThePage) {
  PageGeometry geometry;
  geometry.topMargin = 0;
  geometry.paperHeight = 10;
  geometry.bottomMargin = 2;
  geometry.compressed = -1;
  Paginator paginator(geometry);
  std::vector<PrintStep> steps;
  auto lay = [&](const ReportEvent& event) {
    std::vector<PrintStep> more = paginator.Lay(event);
    steps.insert(steps.end(), more.begin(), more.end());
    return paginator.lineCount();
  };
  EXPECT_EQ(lay(TitleEvent{1, Named("A", "B"), "01-02-2003"}), 1);
  for (int rin = 1; rin <= 3; ++rin) lay(RelativeEvent{rin, {"X", 0, 0}});
  EXPECT_EQ(lay(SectionHeadingEvent{"H"}), 7);
  EXPECT_EQ(lay(SectionSummaryEvent{"S"}), 9);       // past the margin, no page
  EXPECT_EQ(lay(RelativeEvent{4, {"X", 0, 0}}), 0);  // the page turns, no top margin
  lay(SectionsEndEvent{});

  std::string expected = "\x0F" + Blanks(26) + "Relatives of A B  01-02-2003\r\n";
  for (int rin = 1; rin <= 3; ++rin) expected += "     " + std::to_string(rin) + ".  X\r\n";
  expected += "\r\nH\r\n\r\n\r\nS\r\n     4.  X\r\n\x0C\r\n\x12";
  EXPECT_EQ(RawPrintJobs(steps, geometry), std::vector<std::string>{expected});
}

// An abandoned report ends its page without the codes off; a batch notice
// is a job and a page of its own, inside the top margin and with the left
// margin; an end with no report open sends nothing.
TEST(RawPrinterTest, AbandonedReportsAndBatchNotices) {
  PageGeometry geometry;
  geometry.compressed = -1;
  geometry.leftMargin = 3;
  geometry.topMargin = 1;
  const std::vector<ReportEvent> events = {
      TitleEvent{1, Named("A", "B"), "01-02-2003"},
      SectionHeadingEvent{"Children"},
      RelativeEvent{2, Named("C", "B")},
      ReportEndEvent{},
      BatchNoticeEvent{"Line 2 of B.TXT skipped: it holds no number."},
      ReportEndEvent{},
  };
  const std::string title = Blanks(3) + Blanks(26) + "Relatives of A B  01-02-2003\r\n";
  EXPECT_EQ(
      Jobs(events, geometry),
      (std::vector<std::string>{"\x0F\r\n" + title + "\r\n" + Blanks(3) + Blanks(36) +
                                    "Children\r\n\r\n" + Blanks(3) + "     2.  C B\r\n\x0C\r\n",
                                "\r\n" + Blanks(3) +
                                    "Line 2 of B.TXT skipped: it holds no number.\r\n\x0C\r\n"}));
}

std::vector<int> Rows(const Sheet& sheet) {
  std::vector<int> rows;
  for (const SheetLine& line : sheet.lines) rows.push_back(line.row);
  return rows;
}

// One sheet for every form feed the printer gets, the line end after the
// last one making none; the lines at the rows the printer puts them.
TEST(SheetsTest, OneSheetPerFormFeedWithTheLinesAtTheirRows) {
  const PageGeometry geometry;
  const std::vector<PrintStep> steps = LayOut(LargeFamilyEvents(), geometry);
  const std::vector<Sheet> sheets = LayOutSheets(steps, geometry);
  const std::string bytes = RawPrintJobs(steps, geometry).at(0);
  ASSERT_EQ(sheets.size(),
            static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\x0C')));
  ASSERT_EQ(sheets.size(), 4u);
  // Sheet 1: the title on row 6, the heading on 8, 50 children from row 10.
  EXPECT_EQ(sheets[0].lines.size(), 52u);
  EXPECT_EQ(sheets[0].lines[0].row, 6);
  EXPECT_EQ(sheets[0].lines[1].row, 8);
  EXPECT_EQ(sheets[0].lines.back().row, 59);
  // Sheet 2: 15 children from row 6, the summary after a blank line.
  EXPECT_EQ(Rows(sheets[1]).front(), 6);
  EXPECT_EQ(sheets[1].lines.back().line.text, "There are 65 Children");
  EXPECT_EQ(sheets[1].lines.back().row, 22);
  // Sheets 3 and 4: the index heading on row 7, entries 51 then 15.
  EXPECT_EQ(sheets[2].lines[0].row, 7);
  EXPECT_EQ(sheets[2].lines.size(), 52u);
  EXPECT_EQ(sheets[3].lines.size(), 15u);
  EXPECT_EQ(sheets[3].lines.back().line.text, "DOE, Max - i");
}

TEST(SheetsTest, CompressedUntilTheIndexAndEachJobOnItsOwnSheet) {
  PageGeometry geometry;
  geometry.compressed = -1;
  std::vector<ReportEvent> events = HoltEvents();
  events.push_back(BatchNoticeEvent{"Line 2 skipped."});
  const std::vector<Sheet> sheets = LayOutSheets(LayOut(events, geometry), geometry);
  ASSERT_EQ(sheets.size(), 3u);
  for (const SheetLine& line : sheets[0].lines) EXPECT_TRUE(line.compressed) << line.line.text;
  for (const SheetLine& line : sheets[1].lines) EXPECT_FALSE(line.compressed) << line.line.text;
  // The notice's page: its line after the top margin.
  EXPECT_EQ(sheets[2].lines, (std::vector<SheetLine>{{6, {"Line 2 skipped.", 0, 0}, false}}));
}

// With no bottom margin the headings and summaries that never turn a page
// run past the paper's last row: continuous paper takes them onto the top
// of the next sheet. The last line turns the page, so the printer's final
// form feed ejects a blank sheet, and so does the PDF.
TEST(SheetsTest, LinesPastTheLastRowGoOnTheNextSheet) {
  PageGeometry geometry;
  geometry.topMargin = 0;
  geometry.bottomMargin = 0;
  geometry.paperHeight = 4;
  const std::vector<ReportEvent> events = {
      TitleEvent{1, Named("A", "B"), "01-02-2003"},  // row 0
      RelativeEvent{2, Named("C", "B")},             // row 1
      RelativeEvent{3, Named("D", "B")},             // row 2
      SectionSummaryEvent{"There are 2 Children"},   // rows 3 and 4
      RelativeEvent{4, Named("E", "B")},             // row 5, then a page
      ReportEndEvent{},
  };
  const std::vector<Sheet> sheets = LayOutSheets(LayOut(events, geometry), geometry);
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(Rows(sheets[0]), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(Rows(sheets[1]), (std::vector<int>{0, 1}));
  EXPECT_EQ(sheets[1].lines[0].line.text, "There are 2 Children");
  EXPECT_TRUE(sheets[2].lines.empty());
}

// The text of each sheet's lines, in order.
std::vector<std::vector<std::string>> Texts(const std::vector<Sheet>& sheets) {
  std::vector<std::vector<std::string>> texts;
  for (const Sheet& sheet : sheets) {
    texts.emplace_back();
    for (const SheetLine& line : sheet.lines) texts.back().push_back(line.line.text);
  }
  return texts;
}

// Eight lines a page. The PDF's key and notice follow the last line, a
// full page turning first, so no blank sheet follows; the printer's pages
// stay as they were.
TEST(SheetsTest, ThePdfFormEndsAReportWithItsKeyAndNotice) {
  PageGeometry geometry;
  geometry.topMargin = 0;
  geometry.bottomMargin = 2;
  geometry.paperHeight = 10;
  const std::vector<ReportEvent> events = {
      TitleEvent{1, Named("A", "B"), "01-02-2003"},
      SectionHeadingEvent{"First Cousins Once Removed", "1 generation older"},
      RelativeEvent{2, Named("C", "B")},
      RelativeEvent{3, Named("D", "B")},
      ReportEndEvent{true, 6, {{"1c1r", "first cousin once removed"}}},
  };
  const std::string title = Blanks(26) + "Relatives of A B  01-02-2003";
  const std::vector<std::vector<std::string>> printer = {
      {title, Blanks(27) + "First Cousins Once Removed", "     2.  C B", "     3.  D B"}};
  EXPECT_EQ(Texts(LayOutSheets(LayOut(events, geometry), geometry)), printer);
  const std::vector<std::vector<std::string>> pdf = {
      {title, Blanks(16) + "First Cousins Once Removed (1 generation older)", "     2.  C B",
       "     3.  D B", Blanks(31) + "Relationship codes"},
      {"1c1r - first cousin once removed", "Report abandoned after 6 of its lines"}};
  EXPECT_EQ(Texts(LayOutSheets(LayOut(events, geometry, PrintForm::Pdf), geometry)), pdf);
}

// Where each step prints, a line past the paper's last row at the top of
// the next sheet.
TEST(SheetsTest, PlacesFollowTheSheetsAndRows) {
  PageGeometry geometry;
  geometry.topMargin = 0;
  geometry.bottomMargin = 0;
  geometry.paperHeight = 2;
  const std::vector<PrintStep> steps = {
      {PrintStepKind::OpenJob, {}},       {PrintStepKind::Line, {"a", 0, 0}},
      {PrintStepKind::Line, {"b", 0, 0}}, {PrintStepKind::Line, {"c", 0, 0}},
      {PrintStepKind::FormFeed, {}},      {PrintStepKind::Line, {"d", 0, 0}},
  };
  std::vector<SheetPlace> places;
  const std::vector<Sheet> sheets = LayOutSheets(steps, geometry, &places);
  ASSERT_EQ(sheets.size(), 3u);
  EXPECT_EQ(places, (std::vector<SheetPlace>{{0, 0}, {0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}}));
}

}  // namespace
}  // namespace kinspan
