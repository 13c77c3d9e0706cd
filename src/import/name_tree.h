#ifndef KINSPAN_IMPORT_NAME_TREE_H_
#define KINSPAN_IMPORT_NAME_TREE_H_

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "database/records.h"
#include "host/status.h"

namespace kinspan {

// The text tree of NAME2.DAT: node 1 is the root; a node's left subtree
// holds the texts whose upper-cased form sorts before its own (unsigned
// bytes, a beginning sorting first), its right subtree those sorting after
// or equal. Every distinct exact text is one node, so "Smith" and "SMITH"
// are two nodes, the second to the right of the first.
struct NameTree {
  std::vector<NameRecord> nodes;                 // nodes[0] is node 1
  std::map<std::string, std::int32_t> numbers;   // exact text -> node

  // The node of an exact text; 0 for the empty text or one not in the tree.
  std::int32_t NumberOf(std::string_view text) const;
};

// A balanced tree of the texts, duplicates and empty texts dropped. Fails
// for a text longer than 17 bytes or holding a zero byte (the file could
// not give it back whole). The PAF files hold at most 32,767 nodes; the
// writer refuses more.
Status BuildNameTree(const std::vector<std::string>& texts, NameTree* tree);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_NAME_TREE_H_
