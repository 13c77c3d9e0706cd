/*
 * Checks how a scroll-back buffer breaks added lines into rows of 80 characters and drops its
 * oldest rows once full; the contents are read back by index, oldest first.
 */
#include "output/scroll_back.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinspan {
namespace {

std::vector<std::string> Rows(const ScrollBack& back) {
  std::vector<std::string> rows;
  for (std::size_t i = 0; i < back.size(); ++i) rows.push_back(back.Row(i));
  return rows;
}

TEST(ScrollBackTest, LinesBecomeTheRowsTheScreenShowed) {
  const std::string full(80, 'a');
  struct Case {
    std::string line;
    std::vector<std::string> rows;
  } cases[] = {
      {"", {""}},
      {"text", {"text"}},
      {full, {full}},  // the pending wrap: no empty row after it
      {full + "b", {full, "b"}},
      {full + full + "c", {full, full, "c"}},
  };
  for (const Case& c : cases) {
    ScrollBack back;
    back.AddLine(c.line);
    // The length tells the failing case apart: the lines are 0, 4, 80, 81 and 161 characters long.
    EXPECT_EQ(Rows(back), c.rows) << c.line.size();
  }
}

TEST(ScrollBackTest, KeepsOnlyTheNewestRows) {
  ScrollBack back(3);
  for (const char* line : {"1", "2", "3", "4"}) back.AddLine(line);
  EXPECT_EQ(Rows(back), (std::vector<std::string>{"2", "3", "4"}));
  back.AddLine(std::string(80, 'x') + "5");  // two rows push out two
  EXPECT_EQ(Rows(back), (std::vector<std::string>{"4", std::string(80, 'x'), "5"}));
  back.Clear();
  EXPECT_TRUE(back.empty());
}

TEST(ScrollBackTest, DefaultCapacityIsAHundredThousandRows) {
  ScrollBack back;
  // Five lines more than fit, so "0" to "4" are gone and 5 to 100004 remain, 100000 rows.
  for (int i = 0; i < 100005; ++i) back.AddLine(std::to_string(i));
  ASSERT_EQ(back.size(), kScrollBackRows);
  EXPECT_EQ(back.Row(0), "5");
  EXPECT_EQ(back.Row(kScrollBackRows - 1), "100004");
}

}  // namespace
}  // namespace kinspan
