/*
 * Checks that generated trees reach their size, hang together, repeat exactly for the same options
 * and fit a PAF database. The thresholds on generations and marriages depend on the generator's
 * draws for the default seed.
 */
#include "tests/support/synthetic_tree.h"

#include <gtest/gtest.h>

#include <vector>

#include "import/paf_writer.h"

namespace kinspan {
namespace {

// Everyone reaches the founders through parents and spouses.
bool Connected(const SyntheticTree& tree) {
  const auto& families = tree.families;
  std::vector<std::vector<std::int32_t>> links(families.people.size() + 1);
  for (const PafMarriage& marriage : families.marriages) {
    std::vector<std::int32_t> members(marriage.children);
    members.push_back(marriage.husband);
    members.push_back(marriage.wife);
    // Links all members of a family to one another, themselves included; the seen marks make those
    // extra links harmless.
    for (std::int32_t a : members) {
      for (std::int32_t b : members) links[static_cast<std::size_t>(a)].push_back(b);
    }
  }
  std::vector<bool> seen(links.size(), false);
  // Starts from founder 1 and keeps its own stack, so a deep tree needs no recursion.
  std::vector<std::int32_t> stack{1};
  seen[1] = true;
  std::size_t reached = 1;
  while (!stack.empty()) {
    std::int32_t rin = stack.back();
    stack.pop_back();
    for (std::int32_t next : links[static_cast<std::size_t>(rin)]) {
      if (next != 0 && !seen[static_cast<std::size_t>(next)]) {
        // Marked when pushed rather than when popped, so a person linked by several families is
        // counted once.
        seen[static_cast<std::size_t>(next)] = true;
        ++reached;
        stack.push_back(next);
      }
    }
  }
  return reached == families.people.size();
}

TEST(SyntheticTreeTest, FullSizeConnectedManyGenerationsSameEveryTime) {
  SyntheticTree tree = BuildSyntheticTree();
  EXPECT_EQ(tree.families.people.size(), 32767u);
  EXPECT_GE(tree.generations, 10);
  EXPECT_GT(tree.cousinMarriages, 20);
  EXPECT_GT(tree.secondMarriages, 100);
  EXPECT_TRUE(Connected(tree));
  PafDatabase database;
  EXPECT_TRUE(BuildPafDatabase(tree.families, &database).ok());

  SyntheticTree again = BuildSyntheticTree();
  EXPECT_EQ(again.MiddleGenerationRin(), tree.MiddleGenerationRin());
  // The last person depends on all the draws before it, so a change anywhere in the sequence is
  // likely to show here.
  EXPECT_EQ(again.families.people.back().given1, tree.families.people.back().given1);
  std::int32_t middle = tree.MiddleGenerationRin();
  // The fallback RIN 1 belongs to generation 0, so this also shows that a real match was found.
  EXPECT_EQ(tree.generation[static_cast<std::size_t>(middle - 1)], tree.generations / 2);
}

TEST(SyntheticTreeTest, SmallTreesToo) {
  SyntheticTree tree = BuildSyntheticTree({200, 7});
  EXPECT_EQ(tree.families.people.size(), 200u);
  EXPECT_TRUE(Connected(tree));
}

}  // namespace
}  // namespace kinspan
