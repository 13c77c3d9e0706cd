#include "output/relationship_chart.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

using Kind = ChartLink::Kind;

const ChartPerson kHenry{14, "Henry TUDOR", "1491-1547"};
const ChartPerson kCatherine{15, "Catherine of ARAGON", "1485-1536"};
const ChartPerson kMary{265, "Mary TUDOR", "1516-1558"};
const ChartPerson kElizabeth{266, "Elizabeth TUDOR", "1533-1603"};

TEST(RelationshipChartTest, HalfSistersUnderTheirOneParent) {
  const Chart chart =
      LayOutRelationshipChart({"Title", {kHenry}, {kMary}, {kElizabeth}, {"half-sister"}});
  ChartPage page;
  page.columns = 2;
  page.rows = 2;
  page.boxes = {{0.5, 0, kHenry}, {0, 1, kMary}, {1, 1, kElizabeth}};
  page.links = {{Kind::Descent, 0, 1, -1}, {Kind::Descent, 0, 2, -1}};
  EXPECT_EQ(chart, (Chart{"Title", {page}, {"half-sister"}}));
}

TEST(RelationshipChartTest, CoupleSideBySideAndOneLineCentredUnderThem) {
  // A grandchild of the couple: the other line is empty, as B is the top.
  const Chart chart = LayOutRelationshipChart({"", {kHenry, kCatherine}, {kMary, kElizabeth}, {}, {}});
  ASSERT_EQ(chart.pages.size(), 1u);
  const ChartPage& page = chart.pages[0];
  EXPECT_EQ(page.columns, 2);
  EXPECT_EQ(page.rows, 3);
  EXPECT_EQ(page.boxes, (std::vector<ChartBox>{
                            {0, 0, kHenry}, {1, 0, kCatherine}, {0.5, 1, kMary}, {0.5, 2, kElizabeth}}));
  // The first child comes down from the marriage line, the next from its parent.
  EXPECT_EQ(page.links, (std::vector<ChartLink>{
                            {Kind::Marriage, 0, 1, -1}, {Kind::Descent, 0, 2, 1}, {Kind::Descent, 2, 3, -1}}));
}

TEST(RelationshipChartTest, DirectLineIsOneColumn) {
  const Chart chart = LayOutRelationshipChart({"", {kHenry}, {}, {kMary}, {}});
  ASSERT_EQ(chart.pages.size(), 1u);
  EXPECT_EQ(chart.pages[0].columns, 1);
  EXPECT_EQ(chart.pages[0].boxes, (std::vector<ChartBox>{{0, 0, kHenry}, {0, 1, kMary}}));
}

TEST(RelationshipChartTest, LongLineFoldsOntoTheNextPageWithMarkers) {
  std::vector<ChartPerson> longLine;
  for (int rin = 1; rin <= 5; ++rin) longLine.push_back({rin, "P", ""});
  // Three generations a page: rows 0-2, 3-4 (the top, then five below it).
  const Chart chart = LayOutRelationshipChart({"", {kHenry}, longLine, {kMary}, {}}, 3);
  ASSERT_EQ(chart.pages.size(), 2u);
  const ChartPage& first = chart.pages[0];
  const ChartPage& second = chart.pages[1];
  EXPECT_EQ(first.rows, 3);
  EXPECT_EQ(second.rows, 3);
  // Page one: the top, RINs 1 and 2 on the left, Mary on the right.
  ASSERT_EQ(first.boxes.size(), 4u);
  EXPECT_EQ(first.boxes[2], (ChartBox{0, 2, longLine[1]}));
  EXPECT_EQ(first.markers, (std::vector<ChartMarker>{{2, true, "continued: part 2"}}));
  // Page two: RINs 3 to 5 from its top row, the first with where it came from.
  EXPECT_EQ(second.boxes, (std::vector<ChartBox>{
                              {0, 0, longLine[2]}, {0, 1, longLine[3]}, {0, 2, longLine[4]}}));
  EXPECT_EQ(second.markers, (std::vector<ChartMarker>{{0, false, "from part 1"}}));
  EXPECT_EQ(second.links, (std::vector<ChartLink>{{Kind::Descent, 0, 1, -1}, {Kind::Descent, 1, 2, -1}}));
  // No line on page one leads off it.
  for (const ChartLink& link : first.links) EXPECT_LT(link.to, 4);
}

TEST(RelationshipChartTest, TooFewGenerationsAPageAreTwo) {
  const Chart chart = LayOutRelationshipChart({"", {kHenry}, {kMary, kElizabeth}, {}, {}}, 0);
  EXPECT_EQ(chart.pages.size(), 2u);
}

}  // namespace
}  // namespace kinspan
