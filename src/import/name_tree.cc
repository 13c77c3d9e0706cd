/*
 * Builds a binary search tree of texts in a vector, along with a map from exact text to node
 * number. BuildNameTree refuses texts that do not fit, drops empty and repeated ones and sorts the
 * rest; TreeBuilder then makes the middle of each sorted range a root and recurses into both
 * halves. The search order rests entirely on that sort.
 */
#include "import/name_tree.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "text/ascii.h"

namespace kinspan {
namespace {

struct Entry {
  std::string key;  // upper-cased
  std::string text;
  // Equal keys become neighbours, ordered by exact text: "SMITH", "Smith", "smith". The middle
  // search in Build depends on this.
  bool operator<(const Entry& other) const {
    return std::tie(key, text) < std::tie(other.key, other.text);
  }
};

class TreeBuilder {
 public:
  TreeBuilder(const std::vector<Entry>& entries, NameTree* tree)
      : entries_(entries), tree_(tree) {}

  // Makes a subtree of entries [begin, end) and returns its root's number.
  // Nodes are numbered as they are made, so the whole tree's root is 1.
  std::int32_t Build(std::size_t begin, std::size_t end) {
    if (begin == end) return 0;
    // For Brown, SMITH, Smith, smith, Smithson, Young the middle is index 3, and the loop steps
    // back to index 1, SMITH.
    std::size_t middle = begin + (end - begin) / 2;
    // Texts equal to the root's must all go right.
    while (middle > begin && entries_[middle - 1].key == entries_[middle].key) --middle;
    tree_->nodes.emplace_back();
    auto number = static_cast<std::int32_t>(tree_->nodes.size());
    tree_->numbers[entries_[middle].text] = number;
    std::int32_t left = Build(begin, middle);
    std::int32_t right = Build(middle + 1, end);
    // The reference is taken after both recursive calls, since they grow the vector and could
    // leave an earlier one dangling.
    NameRecord& node = tree_->nodes[number - 1];
    node.text = entries_[middle].text;
    node.text.resize(kNameTextSize, '\0');
    node.left = left;
    node.right = right;
    return number;
  }

 private:
  const std::vector<Entry>& entries_;
  NameTree* tree_;
};

}  // namespace

std::int32_t NameTree::NumberOf(std::string_view text) const {
  auto it = numbers.find(std::string(text));
  return it == numbers.end() ? 0 : it->second;
}

Status BuildNameTree(const std::vector<std::string>& texts, NameTree* tree) {
  *tree = NameTree();
  std::set<std::string> distinct;
  for (const std::string& text : texts) {
    if (text.empty()) continue;
    if (text.size() > kNameTextSize) {
      return Status::Failure("name \"" + text + "\" is longer than 17 characters");
    }
    if (text.find('\0') != std::string::npos) {
      return Status::Failure("name \"" + text + "\" holds a zero byte");
    }
    distinct.insert(text);
  }
  std::vector<Entry> entries;
  entries.reserve(distinct.size());
  for (const std::string& text : distinct) entries.push_back({UpperCase(text), text});
  std::sort(entries.begin(), entries.end());
  TreeBuilder(entries, tree).Build(0, entries.size());
  return Status::Ok();
}

}  // namespace kinspan
