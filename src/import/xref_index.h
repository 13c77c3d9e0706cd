#ifndef KINSPAN_IMPORT_XREF_INDEX_H_
#define KINSPAN_IMPORT_XREF_INDEX_H_

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace kinspan {

// Cross-references ("I12", "F3") to numbers: a flat hash table, so a
// million records cost a few arrays instead of a node each. The texts are
// viewed, not copied: they must outlive the index.
class XrefIndex {
 public:
  // Room for `count` cross-references without growing.
  void Reserve(std::size_t count);
  // Adds the cross-reference with its number; false, keeping the number
  // it already has, when it is there.
  bool Add(std::string_view xref, std::int32_t number);
  // The number of the cross-reference; -1 when it is not there.
  std::int32_t Find(std::string_view xref) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::size_t SlotOf(std::string_view xref, std::size_t hash) const;
  void Grow(std::size_t slots);

  std::vector<std::pair<std::string_view, std::int32_t>> entries_;
  std::vector<std::int32_t> slots_;  // an entry's index, or -1 for a free slot
};

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_XREF_INDEX_H_
