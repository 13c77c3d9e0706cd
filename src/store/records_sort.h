#ifndef KINSPAN_STORE_RECORDS_SORT_H_
#define KINSPAN_STORE_RECORDS_SORT_H_

#include <cstddef>
#include <cstdint>
#include <span>

namespace kinspan {

enum class SortKeyKind {
  ExactString,   // bytes compared as unsigned values
  FoldedString,  // the same with A-Z taken as a-z
  Float,         // IEEE 754, 4 or 8 bytes, little-endian
  Integer,       // two's complement, 2, 4 or 8 bytes, little-endian
};

// Where the key lies in each record and how keys are ordered. The key must
// lie wholly inside the record.
struct SortKey {
  SortKeyKind kind = SortKeyKind::ExactString;
  std::size_t offset = 0;
  std::size_t length = 0;
  bool descending = false;
};

// An array's records, back to back.
struct StoredRecords {
  char* base = nullptr;
  std::size_t recordLength = 0;
};

enum class SortMethod { QuickSort, CombSort };

// The quicksort's stack capacity, in entries, for a range of last - first
// = n: max(n, 2080) / 4. From 65,536 on the range goes to the comb sort.
std::uint32_t QuickSortStackEntries(std::uint32_t n);
inline constexpr std::uint32_t kQuickSortStackLimit = 65536;

// Sorts records first..last (first < last) in place, moving whole records.
// The quicksort keeps its stack in `stack`; with no stack, or when the
// stack would overflow (long runs of equal keys), the comb sort sorts the
// whole range from the order the quicksort left. Returns the method that
// finished the sort.
SortMethod SortRecords(StoredRecords records, std::uint32_t first, std::uint32_t last,
                       const SortKey& key, std::span<std::uint32_t> stack);

// The same sort on numbers of records: `order` holds 4-byte numbers (low
// byte first), and element n is the record at base + number x
// recordLength that the n-th names. Only the numbers move. The comparisons and exchanges are
// SortRecords', so the numbers end in the order the records themselves
// would, equal keys included.
inline constexpr std::size_t kReferenceSize = 4;
SortMethod SortReferences(const char* base, std::size_t recordLength, char* order,
                          std::uint32_t first, std::uint32_t last, const SortKey& key,
                          std::span<std::uint32_t> stack);

}  // namespace kinspan

#endif  // KINSPAN_STORE_RECORDS_SORT_H_
