#ifndef KINSPAN_TESTS_SUPPORT_SYNTHETIC_TREE_H_
#define KINSPAN_TESTS_SUPPORT_SYNTHETIC_TREE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "host/file_system.h"
#include "host/status.h"
#include "import/paf_families.h"

namespace kinspan {

// A large family tree for benchmarks: one founding couple and their
// descendants, generation by generation, each born into the family
// marrying someone from outside (or, now and then, a cousin), families of
// one to five children, some second marriages with children of their own.
// Everyone is connected to the founders by blood or by marriage. The same
// options always give the same tree.
struct SyntheticTreeOptions {
  // At most 32,767 (RINs in PAF files are 16-bit) unless `beyondPaf`.
  std::int32_t individuals = 32767;
  std::uint32_t seed = 1;
  // Lets the tree grow past 32,767 people, for a GEDCOM; such a tree
  // cannot be written as PAF files.
  bool beyondPaf = false;
};

struct SyntheticTree {
  PafFamilies families;
  std::vector<int> generation;  // [rin - 1]: 0 for the founders
  std::vector<bool> bornIn;     // [rin - 1]: a descendant of the founders
  int generations = 0;          // the deepest generation + 1
  std::int32_t cousinMarriages = 0;
  std::int32_t secondMarriages = 0;

  // A descendant of the founders in the middle generation with parents
  // and children: someone whose report reaches most of the tree.
  std::int32_t MiddleGenerationRin() const;
};

SyntheticTree BuildSyntheticTree(const SyntheticTreeOptions& options = {});

// Writes the three database files into `directory` (ending in a separator).
Status WriteSyntheticTree(FileSystem& files, const std::string& directory,
                          const SyntheticTree& tree);

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_SYNTHETIC_TREE_H_
