#ifndef KINSPAN_IMPORT_XREF_INDEX_H_
#define KINSPAN_IMPORT_XREF_INDEX_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kinspan {

// Cross-references ("I12", "F3") to the records that have them. Where
// every one is the same letters and a number, all the numbers different
// and not far above their count (as most files number their records), a
// look-up is an array's; otherwise a flat hash table's. Either way the
// index holds four or eight bytes a record: the texts stay the caller's.
class XrefIndex {
 public:
  using XrefOf = std::function<std::string_view(std::size_t record)>;

  // Indexes records 0 to count - 1 by xrefOf(record), leaving out empty
  // ones. A cross-reference met again stays the first record's; each
  // later record that has it goes to *duplicates, in order. `xrefOf` must
  // answer as long as the index is used.
  void Build(std::size_t count, XrefOf xrefOf, std::vector<std::size_t>* duplicates);
  // The record with the cross-reference; -1 when there is none.
  std::int32_t Find(std::string_view xref) const;
  // Whether look-ups go through the array.
  bool dense() const { return dense_; }

 private:
  bool BuildDense(std::size_t count);
  void BuildHashed(std::size_t count, std::vector<std::size_t>* duplicates);
  std::size_t SlotOf(std::string_view xref) const;

  XrefOf xrefOf_;
  bool dense_ = false;
  std::string prefix_;               // the letters before every dense number
  std::vector<std::int32_t> slots_;  // dense: [number]; hashed: by hash. A record, or -1
};

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_XREF_INDEX_H_
