/*
 * Tests the shape and the search order of the tree made by BuildNameTree, and the texts it
 * refuses. CheckTree walks down from node 1, narrowing the range of allowed keys at each step, and
 * returns the depth, which the tests compare with the least depth possible for that many nodes.
 */
#include "import/name_tree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "text/ascii.h"

namespace kinspan {
namespace {

std::string KeyOf(const NameTree& tree, std::int32_t node) {
  return UpperCase(NodeText(tree.nodes[node - 1]));
}

// Checks the search order below `node`: every key in [low, high), a null
// bound meaning none; returns the subtree's depth.
int CheckSubtree(const NameTree& tree, std::int32_t node, const std::string* low,
                 const std::string* high, int* visited) {
  if (node == 0) return 0;
  EXPECT_GE(node, 1);
  EXPECT_LE(node, static_cast<int>(tree.nodes.size()));
  ++*visited;
  std::string key = KeyOf(tree, node);
  // The lower bound may be equalled but the upper one may not, because equal keys belong to the
  // right.
  if (low) {
    EXPECT_GE(key, *low);
  }
  if (high) {
    EXPECT_LT(key, *high);
  }
  const NameRecord& record = tree.nodes[node - 1];
  int left = CheckSubtree(tree, record.left, low, &key, visited);
  int right = CheckSubtree(tree, record.right, &key, high, visited);
  return 1 + std::max(left, right);
}

int CheckTree(const NameTree& tree) {
  int visited = 0;
  int depth = CheckSubtree(tree, tree.nodes.empty() ? 0 : 1, nullptr, nullptr, &visited);
  // A node that cannot be reached from the root, or is reached twice, makes the two numbers
  // differ.
  EXPECT_EQ(visited, static_cast<int>(tree.nodes.size()));
  return depth;
}

TEST(NameTreeTest, BalancedAndInOrderFromNodeOne) {
  std::vector<std::string> texts;
  texts.reserve(1000);
  // 7919 and 1000 share no factor, so the remainders run through 0 to 999 once each, out of order.
  for (int i = 0; i < 1000; ++i) texts.push_back("Name" + std::to_string(i * 7919 % 1000));
  NameTree tree;
  ASSERT_TRUE(BuildNameTree(texts, &tree).ok());
  ASSERT_EQ(tree.nodes.size(), 1000u);
  // Nine levels hold at most 511 nodes and ten hold 1023, so 1000 nodes need ten.
  EXPECT_EQ(CheckTree(tree), 10);  // ceil(log2(1001))
  for (const std::string& text : texts) {
    std::int32_t number = tree.NumberOf(text);
    ASSERT_NE(number, 0) << text;
    EXPECT_EQ(NodeText(tree.nodes[number - 1]), text);
  }
}

TEST(NameTreeTest, OneNodePerExactTextEqualKeysGoingRight) {
  NameTree tree;
  ASSERT_TRUE(BuildNameTree({"smith", "Smith", "SMITH", "Smith", "", "Brown", "Young", "Smithson"},
                            &tree)
                  .ok());
  // Eight texts go in; the second "Smith" and the empty text are dropped.
  EXPECT_EQ(tree.nodes.size(), 6u);
  CheckTree(tree);  // equal keys never to the left
  EXPECT_EQ(tree.NumberOf(""), 0);
  EXPECT_EQ(tree.NumberOf("Nobody"), 0);
  for (const char* text : {"smith", "Smith", "SMITH"}) EXPECT_NE(tree.NumberOf(text), 0);
}

TEST(NameTreeTest, OrderIsByUnsignedBytesWithABeginningFirst) {
  NameTree tree;
  // 0x82 is a CP437 letter; as an unsigned byte it sorts after Z.
  ASSERT_TRUE(BuildNameTree({"\x82mile", "Zoe", "Ann", "ANNE", "an"}, &tree).ok());
  CheckTree(tree);
  const NameRecord& root = tree.nodes[0];
  // The keys sort as AN, ANN, ANNE, ZOE, \x82MILE, so the middle one, index 2, is the root. Of the
  // two after it, index 4 becomes the right child, with Zoe on its left.
  EXPECT_EQ(NodeText(root), "ANNE");
  EXPECT_EQ(KeyOf(tree, root.right), "\x82MILE");
  EXPECT_EQ(NodeText(tree.nodes[tree.nodes[root.right - 1].left - 1]), "Zoe");
}

TEST(NameTreeTest, RefusesTextsTheFileCannotHold) {
  NameTree tree;
  EXPECT_TRUE(BuildNameTree({"ABCDEFGHIJKLMNOPQ"}, &tree).ok());
  EXPECT_FALSE(BuildNameTree({"Ann", "ABCDEFGHIJKLMNOPQR"}, &tree).ok());
  // The call before filled this tree, so finding it empty shows that a failure discards the old
  // nodes.
  EXPECT_TRUE(tree.nodes.empty());
  EXPECT_FALSE(BuildNameTree({std::string("Ann\0e", 5)}, &tree).ok());
  // Node numbers are 32-bit in memory: only the PAF writer stops at 32,767.
  std::vector<std::string> many;
  many.reserve(40000);
  for (int i = 0; i < 40000; ++i) many.push_back(std::to_string(i));
  ASSERT_TRUE(BuildNameTree(many, &tree).ok());
  EXPECT_EQ(tree.nodes.size(), 40000u);
  // 15 levels hold 32767 nodes, too few for 40000; 16 hold 65535.
  EXPECT_EQ(CheckTree(tree), 16);
}

}  // namespace
}  // namespace kinspan
