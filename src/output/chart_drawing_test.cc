/*
 * Draws the same two small charts as PDF, SVG and HTML and checks each result through the words,
 * sizes and ids it holds. The bytes go to a temporary directory, where outside tools read back the
 * PDF's pages or judge whether the markup is well formed. A test that lacks its tool is skipped,
 * so the SVG and HTML tests make their plain string searches before they ask for xmllint.
 */
#include "output/chart_drawing.h"

#include <gtest/gtest.h>

#include <set>

#include "output/pedigree_chart.h"
#include "output/relationship_chart.h"
#include "output/test_tools.h"
#include "tests/support/temp_dir.h"

namespace kinspan {
namespace {

PageGeometry Letter() {
  PageGeometry geometry;
  // A height of 66 comes out as the 792 points the PDF test expects, 12 points for each unit.
  geometry.paperHeight = 66;
  return geometry;
}

// Two charts: the half-sisters, and a line that folds onto a second page.
std::vector<Chart> TwoCharts() {
  const ChartPerson henry{14, "Henry TUDOR", "1491-1547"};
  std::vector<ChartPerson> line;
  for (int rin = 1; rin <= 9; ++rin) line.push_back({rin, "Heir " + std::to_string(rin), ""});
  // The name's literal is split after \x8E because a hex escape takes in every hex digit that
  // follows, and D and E are hex digits. The byte is Ä in code page 437.
  return {LayOutRelationshipChart({"Mary and Elizabeth", {henry}, {{265, "Mary TUDOR", ""}},
                                   {{266, "Elizabeth \x8E" "DE", ""}}, {"half-sister"}}),
          LayOutRelationshipChart({"Heirs", {henry}, line, {}, {"9th great-grandson"}})};
}

TEST(ChartDrawingTest, PdfHasAPageForEachChartPageWithItsWords) {
  if (!HaveTool("pdftotext") || !HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler tools";
  std::string pdf;
  ASSERT_TRUE(ChartsPdf(TwoCharts(), Letter(), &pdf).ok());
  TempDir dir;
  const std::string path = dir.path() + "/charts.pdf";
  WriteBytes(path, pdf);
  // One page for the sisters and two for the folded line of heirs.
  EXPECT_EQ(PdfInfo(path, "Pages"), "3");
  EXPECT_EQ(PdfInfo(path, "Page size"), "612 x 792 pts (letter)");
  const auto pages = PdfPages(path);
  // Asserted, because the checks below index pages 0 to 2.
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[0].front(), "Mary and Elizabeth");
  EXPECT_EQ(pages[0].back(), "half-sister");
  EXPECT_EQ(pages[1].front(), "Heirs, part 1 of 2");
  EXPECT_EQ(pages[2].front(), "Heirs, part 2 of 2");
  EXPECT_EQ(pages[2].back(), "9th great-grandson");
  const std::string all = [&] {
    std::string text;
    for (const auto& page : pages) for (const std::string& line : page) text += line + "\n";
    return text;
  }();
  // The name in its Unicode letters, the fold's markers, every RIN.
  EXPECT_NE(all.find("Elizabeth ÄDE"), std::string::npos) << all;
  EXPECT_NE(all.find("continued: part 2"), std::string::npos) << all;
  EXPECT_NE(all.find("from part 1"), std::string::npos) << all;
  EXPECT_NE(all.find("RIN 9"), std::string::npos) << all;
}

TEST(ChartDrawingTest, SvgIsOneWellFormedImageAsWideAsThePaper) {
  std::string svg;
  ASSERT_TRUE(ChartsSvg(TwoCharts(), Letter(), &svg).ok());
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 80);
  EXPECT_NE(svg.find("width=\"612pt\""), std::string::npos);
  if (!HaveTool("xmllint")) GTEST_SKIP() << "no xmllint";
  TempDir dir;
  WriteBytes(dir.path() + "/charts.svg", svg);
  int exitCode = 0;
  const std::string said = RunTool("xmllint --noout " + dir.path() + "/charts.svg 2>&1", &exitCode);
  EXPECT_EQ(exitCode, 0) << said;
}

TEST(ChartDrawingTest, HtmlHoldsEachChartAsSvgWithIdsOfItsOwn) {
  std::string html;
  ASSERT_TRUE(ChartsHtml(TwoCharts(), Letter(), &html).ok());
  // An XML declaration may stand only at the very start of a document, so no image may bring its
  // own into the page.
  EXPECT_EQ(html.find("<?xml"), std::string::npos);
  EXPECT_NE(html.find("<h1>Mary and Elizabeth</h1>"), std::string::npos);
  EXPECT_NE(html.find("<p>9th great-grandson</p>"), std::string::npos);
  std::size_t images = 0;
  for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) {
    ++images;
  }
  // Two images for three pages: both parts of the folded chart share one.
  EXPECT_EQ(images, 2u);
  // Two images drawn alike would name their glyphs alike: every id once,
  // and every reference to one of them.
  std::set<std::string> ids;
  for (std::size_t at = html.find(" id=\""); at != std::string::npos;
       at = html.find(" id=\"", at + 1)) {
    // Steps over the five characters searched for. Their leading blank keeps out attributes whose
    // names merely end in "id".
    const std::size_t begin = at + 5;
    const std::string id = html.substr(begin, html.find('"', begin) - begin);
    EXPECT_TRUE(ids.insert(id).second) << id;
  }
  EXPECT_FALSE(ids.empty());
  for (std::size_t at = html.find("href=\"#"); at != std::string::npos;
       at = html.find("href=\"#", at + 1)) {
    // The seven characters skipped include the #, so the rest compares directly with the ids
    // collected above.
    const std::size_t begin = at + 7;
    EXPECT_TRUE(ids.contains(html.substr(begin, html.find('"', begin) - begin)));
  }
  if (!HaveTool("xmllint")) GTEST_SKIP() << "no xmllint";
  TempDir dir;
  WriteBytes(dir.path() + "/charts.html", html);
  int exitCode = 0;
  const std::string said = RunTool("xmllint --html --noout " + dir.path() + "/charts.html 2>&1", &exitCode);
  EXPECT_EQ(exitCode, 0) << said;
}

}  // namespace
}  // namespace kinspan
