#include "import/xref_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinspan {
namespace {

TEST(XrefIndexTest, TheFirstNumberOfEachCrossReferenceStays) {
  XrefIndex index;
  EXPECT_EQ(index.Find("I1"), -1);
  EXPECT_TRUE(index.Add("I1", 7));
  EXPECT_FALSE(index.Add("I1", 8));
  EXPECT_TRUE(index.Add("i1", 9));  // case counts: pointers match exactly
  EXPECT_TRUE(index.Add("", 10));
  EXPECT_EQ(index.Find("I1"), 7);
  EXPECT_EQ(index.Find("i1"), 9);
  EXPECT_EQ(index.Find(""), 10);
  EXPECT_EQ(index.Find("I"), -1);
  EXPECT_EQ(index.size(), 3u);
}

// Growing keeps every entry, with or without room reserved first.
TEST(XrefIndexTest, GrowingKeepsEveryEntry) {
  std::vector<std::string> xrefs;
  for (int i = 0; i < 5000; ++i) xrefs.push_back("F" + std::to_string(i));
  for (bool reserve : {false, true}) {
    XrefIndex index;
    if (reserve) index.Reserve(xrefs.size());
    for (std::size_t i = 0; i < xrefs.size(); ++i) {
      ASSERT_TRUE(index.Add(xrefs[i], static_cast<std::int32_t>(i)));
    }
    for (std::size_t i = 0; i < xrefs.size(); ++i) {
      ASSERT_EQ(index.Find(xrefs[i]), static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(index.Find("F5000"), -1);
  }
}

}  // namespace
}  // namespace kinspan
