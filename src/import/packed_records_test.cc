#include "import/packed_records.h"

#include <gtest/gtest.h>

#include <string>

namespace kinspan {
namespace {

// Everything a node holds, its children included, as one text.
std::string Describe(const GedcomNode& node) {
  std::string text = std::to_string(node.line) + "|" + node.xref + "|" + node.tag + "|" +
                     node.value + "|" + std::to_string(node.children.size()) + "[";
  for (const GedcomNode& child : node.children) text += Describe(child);
  return text + "]";
}

GedcomNode Node(int line, std::string tag, std::string value, std::vector<GedcomNode> children = {},
                std::string xref = "") {
  GedcomNode node;
  node.line = line;
  node.xref = std::move(xref);
  node.tag = std::move(tag);
  node.value = std::move(value);
  node.children = std::move(children);
  return node;
}

TEST(PackedRecordsTest, GivesBackEachRecordAsAdded) {
  PackedRecords records;
  // Lengths and line numbers past one byte of their encoding; a value with
  // a line feed and a zero byte; an empty record.
  const GedcomNode person = Node(
      1, "INDI", "",
      {Node(2, "NAME", "John /Smith/", {Node(3, "GIVN", "John")}),
       Node(4, "BIRT", "", {Node(5, "DATE", "12 JAN 1850"), Node(6, "PLAC", std::string(300, 'p'))}),
       Node(200000, "NOTE", std::string("two\nlines\0and more", 18))},
      "I12");
  const GedcomNode empty = Node(0, "", "");
  ASSERT_EQ(records.Add(person), 0u);
  ASSERT_EQ(records.Add(empty), 1u);
  EXPECT_EQ(Describe(records.Get(0)), Describe(person));
  EXPECT_EQ(Describe(records.Get(1)), Describe(empty));
  EXPECT_EQ(records.size(), 2u);
}

TEST(PackedRecordsTest, RecordsOverManyChunksAndOneLargerThanAChunk) {
  PackedRecords records;
  std::vector<GedcomNode> added;
  for (int i = 0; i < 3000; ++i) {
    added.push_back(Node(i, "FAM", std::string(1000, static_cast<char>('a' + i % 26)), {},
                         "F" + std::to_string(i)));
    if (i == 1500) {
      // Forty 64 KB values: 2.6 MB in one record.
      std::vector<GedcomNode> notes(40, Node(i, "NOTE", std::string(64 * 1024, 'n')));
      added.push_back(Node(i, "INDI", "", std::move(notes)));
    }
  }
  for (const GedcomNode& record : added) records.Add(record);
  ASSERT_EQ(records.size(), added.size());
  for (std::size_t i = 0; i < added.size(); ++i) {
    ASSERT_EQ(Describe(records.Get(i)), Describe(added[i])) << i;
  }
}

}  // namespace
}  // namespace kinspan
