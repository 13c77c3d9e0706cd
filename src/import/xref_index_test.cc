/*
 * Gives the index lists of texts and asks for them back by position: a text present must give
 * where it first stands, an absent one -1. Small cases pin down which lists come out dense and
 * which repeats are reported; 5000 texts then go through both forms with the same expectations.
 */
#include "import/xref_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kinspan {
namespace {

struct Built {
  XrefIndex index;
  std::vector<std::size_t> duplicates;
};

// The texts must outlive the index.
Built Build(const std::vector<std::string>& texts) {
  Built built;
  // The callback gives views into the caller's strings, not copies.
  built.index.Build(
      texts.size(), [&texts](std::size_t i) { return std::string_view(texts[i]); },
      &built.duplicates);
  return built;
}

// Either way of looking up answers exactly for the texts it was given:
// a number spelt another way ("I012", "i12") is another text.
TEST(XrefIndexTest, EachTextFindsItsFirstNumber) {
  struct Case {
    std::vector<std::string> xrefs;
    bool dense;
    // Positions of the repeats, not of the first use: "I1", "I2", "I1" gives 2.
    std::vector<std::size_t> duplicates;
  } cases[] = {
      {{"I1", "I2", "I12", ""}, true, {}},
      {{"F3", "F1"}, true, {}},
      {{"I1", "I2", "I1"}, false, {2}},
      {{"I1", "P2"}, false, {}},
      {{"I1", "I012"}, false, {}},
      {{"I1", "I99999"}, false, {}},  // far above the count
      {{"@X", "Y"}, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xrefs[1]);
    Built built = Build(c.xrefs);
    EXPECT_EQ(built.index.dense(), c.dense);
    EXPECT_EQ(built.duplicates, c.duplicates);
    for (std::size_t i = 0; i < c.xrefs.size(); ++i) {
      if (c.xrefs[i].empty()) continue;
      const auto at = static_cast<std::ptrdiff_t>(i);
      // True just for the first of equal texts; a repeat at 2 is skipped, as Find answers 0 there.
      if (std::find(c.xrefs.begin(), c.xrefs.end(), c.xrefs[i]) == c.xrefs.begin() + at) {
        EXPECT_EQ(built.index.Find(c.xrefs[i]), static_cast<int>(i)) << c.xrefs[i];
      }
    }
    // "I3" falls in the gap between "I2" and "I12", "F2" in the one between "F1" and "F3".
    for (const char* absent : {"", "I", "I0", "I3", "i1", "I01", "F2", "Z"}) {
      if (std::find(c.xrefs.begin(), c.xrefs.end(), absent) == c.xrefs.end()) {
        EXPECT_EQ(built.index.Find(absent), -1) << absent;
      }
    }
  }
}

TEST(XrefIndexTest, ManyTextsEachWay) {
  for (const char* prefix : {"F", "F-"}) {
    std::vector<std::string> xrefs;
    xrefs.reserve(5000);
    // Counting down keeps position and number apart: position 0 holds 5000.
    for (int i = 0; i < 5000; ++i) xrefs.push_back(prefix + std::to_string(5000 - i));
    for (bool odd : {false, true}) {
      std::vector<std::string> given = xrefs;
      if (odd) given.push_back("X");  // one odd text makes the whole index hashed
      Built built = Build(given);
      EXPECT_EQ(built.index.dense(), !odd);
      for (std::size_t i = 0; i < given.size(); ++i) {
        // ASSERT ends the test at the first miss, sparing thousands of messages.
        ASSERT_EQ(built.index.Find(given[i]), static_cast<int>(i)) << given[i];
      }
      EXPECT_EQ(built.index.Find(std::string(prefix) + "5001"), -1);
    }
  }
}

}  // namespace
}  // namespace kinspan
