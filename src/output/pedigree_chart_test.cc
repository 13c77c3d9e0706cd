#include "output/pedigree_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace kinspan {
namespace {

using Kind = ChartLink::Kind;

// Every entry below `count` known, RIN = entry, except those in `unknown`.
PedigreeInput Ancestors(int generations, std::size_t count, std::vector<std::size_t> unknown = {}) {
  PedigreeInput input;
  input.generations = generations;
  input.ahnentafel.resize(count);
  for (std::size_t entry = 1; entry < count; ++entry) {
    if (std::find(unknown.begin(), unknown.end(), entry) != unknown.end()) continue;
    input.ahnentafel[entry] = {static_cast<std::int32_t>(entry), "N", ""};
  }
  return input;
}

std::vector<std::pair<std::int32_t, std::pair<double, double>>> Places(const ChartPage& page) {
  std::vector<std::pair<std::int32_t, std::pair<double, double>>> places;
  for (const ChartBox& box : page.boxes) places.push_back({box.person.rin, {box.column, box.row}});
  return places;
}

TEST(PedigreeChartTest, EachGenerationCentredOnItsAncestors) {
  const Chart chart = LayOutPedigree(Ancestors(3, 8));
  ASSERT_EQ(chart.pages.size(), 1u);
  const ChartPage& page = chart.pages[0];
  EXPECT_EQ(page.flow, ChartFlow::Right);
  EXPECT_EQ(page.columns, 3);
  EXPECT_EQ(page.rows, 4);
  EXPECT_EQ(Places(page), (std::vector<std::pair<std::int32_t, std::pair<double, double>>>{
                              {1, {0, 1.5}},
                              {2, {1, 0.5}}, {3, {1, 2.5}},
                              {4, {2, 0}}, {5, {2, 1}}, {6, {2, 2}}, {7, {2, 3}}}));
  // Child to parent, father first.
  EXPECT_EQ(page.links, (std::vector<ChartLink>{{Kind::Descent, 0, 1, -1}, {Kind::Descent, 0, 2, -1},
                                                {Kind::Descent, 1, 3, -1}, {Kind::Descent, 1, 4, -1},
                                                {Kind::Descent, 2, 5, -1}, {Kind::Descent, 2, 6, -1}}));
  EXPECT_TRUE(page.markers.empty());
}

TEST(PedigreeChartTest, UnknownAncestorsHaveNoBox) {
  // The father (2) is not known, nor a short input's further entries.
  const Chart chart = LayOutPedigree(Ancestors(3, 7, {2}));
  const ChartPage& page = chart.pages[0];
  EXPECT_EQ(Places(page), (std::vector<std::pair<std::int32_t, std::pair<double, double>>>{
                              {1, {0, 1.5}}, {3, {1, 2.5}}, {4, {2, 0}}, {5, {2, 1}}, {6, {2, 2}}}));
  // The father's parents are drawn, but joined to nobody.
  EXPECT_EQ(page.links, (std::vector<ChartLink>{{Kind::Descent, 0, 1, -1}, {Kind::Descent, 1, 4, -1}}));
}

TEST(PedigreeChartTest, MoreGenerationsThanAPageGoOnInNumberedParts) {
  // Five generations, four a page: each great-grandparent with a known
  // parent starts a part of its own, numbered top to bottom.
  const Chart chart = LayOutPedigree(Ancestors(5, 32, {9, 18, 19, 24}));
  ASSERT_EQ(chart.pages.size(), 8u);  // parts from 8, 10 ... 15: 9 has no known parent
  const ChartPage& first = chart.pages[0];
  ASSERT_EQ(first.markers.size(), 7u);
  EXPECT_EQ(first.markers[0].text, "continued: part 2");
  EXPECT_EQ(first.boxes[static_cast<std::size_t>(first.markers[0].box)].person.rin, 8);
  EXPECT_EQ(first.boxes[static_cast<std::size_t>(first.markers[1].box)].person.rin, 10);
  EXPECT_EQ(first.markers[1].text, "continued: part 3");
  const ChartPage& fifth = chart.pages[4];  // from 12: its father 24 is not known
  EXPECT_EQ(fifth.columns, 2);
  EXPECT_EQ(Places(fifth), (std::vector<std::pair<std::int32_t, std::pair<double, double>>>{
                                {12, {0, 0.5}}, {25, {1, 1}}}));
  EXPECT_EQ(fifth.markers, (std::vector<ChartMarker>{{0, false, "from part 1"}}));
}

TEST(PedigreeChartTest, PartsOfPartsAndTheCountOfGenerations) {
  // Eight generations: part 2 starts at 8, and its 64 goes on in a part of its own.
  const Chart chart = LayOutPedigree(Ancestors(8, 256), 4);
  EXPECT_EQ(chart.pages.size(), 1u + 8u + 64u);
  EXPECT_EQ(chart.pages[1].boxes[0].person.rin, 8);
  EXPECT_EQ(chart.pages[1].markers.front().text, "continued: part 10");
  EXPECT_EQ(chart.pages[9].boxes[0].person.rin, 64);
  // Seven generations end on part 2's last column.
  EXPECT_EQ(LayOutPedigree(Ancestors(7, 128), 4).pages.size(), 9u);
  // No generations is the person alone.
  EXPECT_EQ(LayOutPedigree(Ancestors(0, 8)).pages[0].columns, 1);
}

}  // namespace
}  // namespace kinspan
