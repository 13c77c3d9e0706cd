/*
 * Checks the text form of charts line by line against drawings written out in full, so a shift of
 * one column or row shows up as a difference. The box text is tested by itself first, then whole
 * charts that pass through the layout functions: a single parent, a couple with a fold, and a
 * pedigree. The last test leaves out the pages to look at title and caption alone.
 */
#include "output/chart_text.h"

#include <gtest/gtest.h>

#include "text/cp437.h"
#include "output/pedigree_chart.h"
#include "output/relationship_chart.h"

namespace kinspan {
namespace {

// The charts come out in code page 437; converting them lets the expected drawings stand in this
// source as readable UTF-8 glyphs.
std::vector<std::string> Utf8Lines(const std::vector<Chart>& charts) {
  std::vector<std::string> lines;
  for (const std::string& line : ChartTextLines(charts)) lines.push_back(Cp437ToUtf8(line));
  return lines;
}

TEST(BoxLinesTest, NameOverTwoLinesThenYearsAndRin) {
  struct Case {
    ChartPerson person;
    int width;
    std::vector<std::string> lines;
  };
  // The width is the room inside the border. At 20, "1491-1547" and "RIN 14" take 15 columns and
  // are pushed apart by 5 blanks. In the case with Ottilie the name wraps to four lines, so the
  // last two are joined again and cut at 16. The person with RIN 0 gives no lines although a name
  // and years are set.
  const Case cases[] = {
      {{14, "Henry TUDOR", "1491-1547"}, 20, {"Henry TUDOR", "1491-1547     RIN 14"}},
      {{14, "Henry TUDOR", ""}, 20, {"Henry TUDOR", "RIN 14"}},
      // Broken at the last blank that fits; the third line cut at the width.
      {{7, "Mary Ann Louise SMITHERSON-HAYES", "1800-1870"}, 16,
       {"Mary Ann Louise", "SMITHERSON-HAYES", "1800-1870  RIN 7"}},
      {{7, "Anne Marie Louise Christine DE LA TOUR", "1800"}, 16,
       {"Anne Marie", "Louise Christine", "DE LA TOUR", "1800       RIN 7"}},
      {{7, "Anne Marie Louise Christine Ottilie DE LA TOUR", "1800"}, 16,
       {"Anne Marie", "Louise Christine", "Ottilie DE LA TO", "1800       RIN 7"}},
      // A word longer than the box is cut.
      {{7, "Bartholomew-Fitzwilliam-Smythe", "1800"}, 10,
       {"Bartholome", "w-Fitzwill", "iam-Smythe", "1800", "RIN 7"}},
      // Years and RIN not fitting one line.
      {{32767, "Ann", "1800-1870"}, 16, {"Ann", "1800-1870", "RIN 32767"}},
      {{0, "Nobody", "1800"}, 16, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxLines(c.person, c.width), c.lines) << c.person.name;
  }
}

TEST(ChartTextTest, HalfSistersUnderTheirFather) {
  const Chart chart = LayOutRelationshipChart(
      {"Mary and Elizabeth", {{14, "Henry TUDOR", "1491-1547"}}, {{265, "Mary TUDOR", "1516-1558"}},
       {{266, "Elizabeth TUDOR", "1533-1603"}}, {"half-sister"}});
  // The title has 18 characters, so (80 - 18) / 2 = 31 blanks go before it. The father's box
  // starts at column 22, half a cell of 40 right of the first daughter's at 2, and his link leaves
  // at column 40. Three rows separate the boxes: down from the father, the bend, and down to each
  // daughter. The blank line before the caption comes from the caption, not from the drawing.
  EXPECT_EQ(Utf8Lines({chart}), (std::vector<std::string>{
      "                               Mary and Elizabeth",
      "",
      "                      ┌──────────────────────────────────┐",
      "                      │Henry TUDOR                       │",
      "                      │1491-1547                   RIN 14│",
      "                      └─────────────────┬────────────────┘",
      "                                        │",
      "                    ┌───────────────────┴───────────────────┐",
      "                    │                                       │",
      "  ┌─────────────────┴────────────────┐    ┌─────────────────┴────────────────┐",
      "  │Mary TUDOR                        │    │Elizabeth TUDOR                   │",
      "  │1516-1558                  RIN 265│    │1533-1603                  RIN 266│",
      "  └──────────────────────────────────┘    └──────────────────────────────────┘",
      "",
      "half-sister"}));
}

TEST(ChartTextTest, CoupleLineAndFoldMarkers) {
  const Chart chart = LayOutRelationshipChart(
      {"", {{36, "Thomas BOLEYN", ""}, {37, "Elizabeth HOWARD", ""}}, {{1, "A", ""}, {2, "B", ""}},
       {{3, "C", ""}}, {}},
      2);
  const std::vector<std::string> lines = Utf8Lines({chart});
  // The children's line starts at column 40 on the marriage line, between the box sides at 37 and
  // 42. The marker after A stands below the last row of boxes and adds a line to part 1; the one
  // before B stands above the first row and pushes its box down by one. Both texts start at column
  // 22, two right of the box centre at 20.
  const std::vector<std::string> expected = {
      "Part 1 of 2",
      "  ┌──────────────────────────────────┐    ┌──────────────────────────────────┐",
      "  │Thomas BOLEYN                     │    │Elizabeth HOWARD                  │",
      "  │RIN 36                            ├──┬─┤RIN 37                            │",
      "  └──────────────────────────────────┘  │ └──────────────────────────────────┘",
      "                                        │",
      "                    ┌───────────────────┴───────────────────┐",
      "                    │                                       │",
      "  ┌─────────────────┴────────────────┐    ┌─────────────────┴────────────────┐",
      "  │A                                 │    │C                                 │",
      "  │RIN 1                             │    │RIN 3                             │",
      "  └──────────────────────────────────┘    └──────────────────────────────────┘",
      "                      continued: part 2",
      "",
      "Part 2 of 2",
      "                      from part 1",
      "  ┌──────────────────────────────────┐",
      "  │B                                 │",
      "  │RIN 2                             │",
      "  └──────────────────────────────────┘"};
  EXPECT_EQ(lines, expected);
}

TEST(ChartTextTest, PedigreeOfTwoGenerationsAndEveryLineFits) {
  PedigreeInput input;
  input.generations = 2;
  // Entry 0 is a filler, so each person's number is also the index: 1 is the child, 2 and 3 the
  // parents.
  input.ahnentafel = {{}, {1, "Child", ""}, {2, "Father", ""}, {3, "Mother", ""}};
  EXPECT_EQ(Utf8Lines({LayOutPedigree(input)}), (std::vector<std::string>{
      "                    ┌────────────────┐",
      "                    │Father          │",
      "                   ┌┤RIN 2           │",
      "┌────────────────┐ │└────────────────┘",
      "│Child           │ │",
      "│RIN 1           ├─┤",
      "└────────────────┘ │┌────────────────┐",
      "                   ││Mother          │",
      "                   └┤RIN 3           │",
      "                    └────────────────┘"}));
  // A long name in a full pedigree stays inside 80 columns.
  input.generations = 6;
  // Numbers 1 to 63 fill six generations. The name has 62 characters and hardly a blank to break
  // at, so it must be cut to stay in its box.
  input.ahnentafel.assign(64, {9, std::string(60, 'W') + " X", "1800-1900"});
  for (const std::string& line : ChartTextLines(std::vector<Chart>{LayOutPedigree(input)})) {
    // Measured on the code page 437 bytes, where one byte is one column; in UTF-8 the box glyphs
    // would count as several.
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_FALSE(!line.empty() && line.back() == ' ') << line;
  }
}

TEST(ChartTextTest, TitleAndCaptionBrokenAtBlanksToFit) {
  const std::string words = std::string(70, 'w') + " and " + std::string(20, 'x');
  // The words are 95 characters long and break after "and", into lines of 74 and 20, which centre
  // with 3 and 30 blanks. With no pages between them, the blank line after the title and the one
  // before the caption stand together.
  Chart chart{words, {}, {words}};
  // The title's lines centred, the caption's at the margin.
  EXPECT_EQ(ChartTextLines(std::vector<Chart>{chart}),
            (std::vector<std::string>{"   " + std::string(70, 'w') + " and",
                                      std::string(30, ' ') + std::string(20, 'x'), "", "",
                                      std::string(70, 'w') + " and", std::string(20, 'x')}));
}

}  // namespace
}  // namespace kinspan
