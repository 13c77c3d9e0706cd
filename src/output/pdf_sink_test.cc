#include "output/pdf_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "text/cp437.h"
#include "output/capitals.h"
#include "output/printer_sink.h"
#include "output/test_events.h"
#include "output/test_tools.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

bool HavePoppler() { return HaveTool("pdftotext") && HaveTool("pdfinfo") && HaveTool("pdffonts"); }

// The lines the printer prints on each sheet, and the page number.
std::vector<std::vector<std::string>> PrintedPages(const std::vector<Sheet>& sheets) {
  std::vector<std::vector<std::string>> pages;
  for (std::size_t n = 0; n < sheets.size(); ++n) {
    std::vector<std::string> lines;
    for (const SheetLine& line : sheets[n].lines) {
      lines.push_back(Normal(Cp437ToUtf8(SurnameCapitals(line.line))));
    }
    lines.push_back("Page " + std::to_string(n + 1) + " of " + std::to_string(sheets.size()));
    pages.push_back(lines);
  }
  return pages;
}

TEST(PdfFontTest, DejaVuSansMonoWithEveryCodePageGlyph) {
  const PdfFontReport font = CheckPdfFont();
  EXPECT_EQ(font.family, "DejaVu Sans Mono");
  EXPECT_EQ(font.missingGlyphs, std::vector<std::uint8_t>{});
}

TEST(PdfGeometryTest, PageSizeAndPageNumberRow) {
  struct Case {
    int paperHeight, bottomMargin;
    double width, height;
    int numberRow;
  } cases[] = {
      {66, 6, 612.0, 792.0, 63}, {70, 6, 595.2756, 840.0, 67}, {72, 3, 612.0, 864.0, 70},
      {66, 1, 612.0, 792.0, 65}, {66, 0, 612.0, 792.0, -1},
  };
  for (const Case& c : cases) {
    PageGeometry geometry;
    geometry.paperHeight = static_cast<std::int16_t>(c.paperHeight);
    geometry.bottomMargin = static_cast<std::int16_t>(c.bottomMargin);
    const PdfPageSize size = PdfPageSizeFor(geometry);
    EXPECT_NEAR(size.width, c.width, 0.001) << c.paperHeight;
    EXPECT_NEAR(size.height, c.height, 0.001) << c.paperHeight;
    EXPECT_EQ(PageNumberRow(geometry), c.numberRow) << c.paperHeight << " " << c.bottomMargin;
  }
}

// The PDF holds the printer's pages: as many as the printer's form feeds,
// each with the printer's lines, in plain and in compressed print, with a
// left margin; the font embedded; the page the paper's size.
TEST(PdfTest, PagesAreThePrintersPages) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  PageGeometry compressed;
  compressed.compressed = -1;
  compressed.leftMargin = 5;
  PageGeometry a4;
  a4.paperHeight = 70;
  struct Case {
    std::vector<ReportEvent> events;
    PageGeometry geometry;
    std::string pageSize;
  } cases[] = {
      {LargeFamilyEvents(), PageGeometry{}, "612 x 792 pts (letter)"},
      {HoltEvents(), compressed, "612 x 792 pts (letter)"},
      {LargeFamilyEvents(), a4, "595.276 x 840 pts"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    const std::vector<PrintStep> steps = LayOut(c.events, c.geometry);
    const std::vector<Sheet> sheets = LayOutSheets(steps, c.geometry);
    const std::string bytes = RawPrintJobs(steps, c.geometry).at(0);
    const auto feeds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\x0C'));

    std::string pdf;
    ASSERT_TRUE(PdfDocument(c.events, c.geometry, &pdf).ok());
    const std::string path = dir.prefix() + "report.pdf";
    WriteBytes(path, pdf);
    EXPECT_EQ(PdfInfo(path, "Pages"), std::to_string(feeds));
    EXPECT_EQ(PdfInfo(path, "Page size"), c.pageSize);
    EXPECT_EQ(PdfPages(path), PrintedPages(sheets));
    int exitCode = 0;
    EXPECT_NE(RunTool("pdffonts " + path, &exitCode).find("DejaVuSansMono"), std::string::npos);
  }
}

// "1 Parents: 2 @0:8": level, title, sheet and row.
std::vector<std::string> Shown(const std::vector<PdfBookmark>& marks) {
  std::vector<std::string> shown;
  shown.reserve(marks.size());
  for (const PdfBookmark& mark : marks) {
    shown.push_back(std::to_string(mark.level) + " " + mark.title + " @" +
                    std::to_string(mark.sheet) + ":" + std::to_string(mark.row));
  }
  return shown;
}

// One bookmark a report and under it one a section, each at the row of its
// title line; the counts are the section's relatives (spouses aside), the
// index's entries and the key's codes.
TEST(PdfTest, BookmarksLeadToEachReportAndItsSections) {
  std::vector<ReportEvent> events = HoltEvents();
  events.insert(events.begin() + 3, RelativeEvent{9, Named("Una", "MOSS"), true});
  events.back() = ReportEndEvent{false, 30, {{"f", "father"}, {"m", "mother"}}};
  events.push_back(BatchNoticeEvent{"Line 2 skipped."});
  for (const ReportEvent& event : LargeFamilyEvents()) events.push_back(event);
  const PdfLayout layout = LayOutPdf(events, PageGeometry{});
  // Top margin 6: the title on row 6, a heading's title two rows below
  // its first line; the index from a new page; the notice's page between.
  const std::vector<PdfBookmark> expected = {
      {0, "Relatives of Sam HOLT", 0, 6},
      {1, "Parents: 2", 0, 8},
      {1, "GrandParents: 4", 0, 16},
      {1, "Great GrandParents: 0", 0, 25},
      {1, "Index of Names: 7", 1, 7},
      {1, "Relationship codes: 2", 1, 17},
      {0, "Relatives of Max DOE", 3, 6},
      {1, "Children: 65", 3, 8},
      {1, "Index of Names: 66", 5, 7},
  };
  EXPECT_EQ(Shown(layout.bookmarks), Shown(expected));
  ASSERT_EQ(layout.sheets.size(), 7u);
  EXPECT_EQ(layout.sheets[1].lines.back().line.text, "m - mother");
  EXPECT_EQ(layout.sheets[2].lines.front().line.text, "Line 2 skipped.");
}

TEST(PdfTest, GlyphsAndAccentedCapitalsAreText) {
  if (!HavePoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::vector<ReportEvent> events = {
      TitleEvent{1, Named("J\x81rgen", "M\x81LLER"), "01-02-2026"},
      SectionHeadingEvent{"\xC9\xCD\xCD\xBB \x01\x03 \xB0\xB1\xB2 \xE0\xE1\xE3"},
      ReportEndEvent{},
  };
  std::string pdf;
  ASSERT_TRUE(PdfDocument(events, PageGeometry{}, &pdf).ok());
  TempDir dir;
  WriteBytes(dir.prefix() + "r.pdf", pdf);
  const auto pages = PdfPages(dir.prefix() + "r.pdf");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0], (std::vector<std::string>{"Relatives of Jürgen MÜLLER 01-02-2026",
                                                "╔══╗ ☺♥ ░▒▓ αßπ", "Page 1 of 1"}));
  EXPECT_EQ(PdfInfo(dir.prefix() + "r.pdf", "Title"), "Relatives of Jürgen MÜLLER 01-02-2026");
}

}  // namespace
}  // namespace kinspan
