/*
 * Sorts fixed-length records in place, or an array of record numbers by the records they name. An
 * entry point wraps its memory in a view offering At and Swap, SortBy turns the key description
 * into a comparison type, and Run gives both to a Sorter, so key kind and storage are settled once
 * and not per comparison. Sorter tries the quicksort on the caller's stack and, when that gives
 * up, comb-sorts the whole range. Neither method is stable, but both reach records only through
 * the view, so both forms of the sort make the same exchanges.
 */
#include "store/records_sort.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "text/ascii.h"

namespace kinspan {
namespace {

// Builds the value byte by byte, so neither the host's byte order nor the alignment of `bytes`
// matters. The step through unsigned char stops a negative char from spreading sign bits: FE FF
// read as int16_t gives 0xFFFE, which is -2.
template <typename T>
T LoadLittle(const char* bytes) {
  using U = std::make_unsigned_t<T>;
  U value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) {
    value |= static_cast<U>(static_cast<U>(static_cast<unsigned char>(bytes[i])) << (8 * i));
  }
  return static_cast<T>(value);
}

// Each key comparison answers below zero, zero or above zero.
struct ExactStringKey {
  std::size_t offset;
  std::size_t length;
  int operator()(const char* a, const char* b) const {
    // memcmp takes bytes as unsigned and does not stop at a zero byte, so binary keys order
    // correctly.
    return std::memcmp(a + offset, b + offset, length);
  }
};

struct FoldedStringKey {
  std::size_t offset;
  std::size_t length;
  static unsigned char Fold(char c) { return static_cast<unsigned char>(AsciiLower(c)); }
  int operator()(const char* a, const char* b) const {
    for (std::size_t i = offset; i < offset + length; ++i) {
      unsigned char x = Fold(a[i]);
      unsigned char y = Fold(b[i]);
      // Compared as unsigned char: with a signed char, 0x80 would rank below 'A' instead of above
      // 'z'.
      if (x != y) return x < y ? -1 : 1;
    }
    return 0;
  }
};

// Bit patterns compared as integers give numeric order for IEEE values of
// one sign; between two negatives the order is the other way round.
template <typename Bits>
struct FloatKey {
  std::size_t offset;
  int operator()(const char* a, const char* b) const {
    Bits x = LoadLittle<Bits>(a + offset);
    Bits y = LoadLittle<Bits>(b + offset);
    if (x == y) return 0;
    int order = x < y ? -1 : 1;
    // For example -2.5f is 0xC0200000 and -1.0f is 0xBF800000: as integers -2.5 looks greater, so
    // the answer is turned round. Minus zero and plus zero differ in bits and so are not equal;
    // minus zero comes first.
    return x < 0 && y < 0 ? -order : order;
  }
};

template <typename Int>
struct IntegerKey {
  std::size_t offset;
  int operator()(const char* a, const char* b) const {
    Int x = LoadLittle<Int>(a + offset);
    Int y = LoadLittle<Int>(b + offset);
    // Compared rather than subtracted, since a difference such as INT32_MIN - 1 would overflow.
    return x == y ? 0 : (x < y ? -1 : 1);
  }
};

// The records laid back to back, moved whole by a swap.
class WholeRecords {
 public:
  explicit WholeRecords(StoredRecords records) : records_(records) {}
  const char* At(std::int64_t n) const { return Record(n); }
  void Swap(std::int64_t a, std::int64_t b) const {
    char* x = Record(a);
    char* y = Record(b);
    // A fixed buffer avoids an allocation per swap; a 600-byte record moves in pieces of 256, 256
    // and 88. memcpy needs x and y not to overlap, which holds because Sorter::Swap drops the case
    // a == b.
    char buffer[256];
    for (std::size_t done = 0; done < records_.recordLength; done += sizeof buffer) {
      std::size_t piece = std::min(sizeof buffer, records_.recordLength - done);
      std::memcpy(buffer, x + done, piece);
      std::memcpy(x + done, y + done, piece);
      std::memcpy(y + done, buffer, piece);
    }
  }

 private:
  char* Record(std::int64_t n) const {
    return records_.base + static_cast<std::size_t>(n) * records_.recordLength;
  }
  StoredRecords records_;
};

// Element n is the record that the n-th 4-byte number of `order` names;
// a swap moves numbers.
class ReferencedRecords {
 public:
  ReferencedRecords(const char* base, std::size_t recordLength, char* order)
      : base_(base), recordLength_(recordLength), order_(order) {}
  const char* At(std::int64_t n) const {
    // The number is widened before the multiplication, so the byte offset is not cut to 32 bits.
    return base_ + std::size_t{LoadLittle<std::uint32_t>(Number(n))} * recordLength_;
  }
  void Swap(std::int64_t a, std::int64_t b) const {
    char buffer[kReferenceSize];
    std::memcpy(buffer, Number(a), kReferenceSize);
    std::memcpy(Number(a), Number(b), kReferenceSize);
    std::memcpy(Number(b), buffer, kReferenceSize);
  }

 private:
  char* Number(std::int64_t n) const {
    return order_ + static_cast<std::size_t>(n) * kReferenceSize;
  }
  const char* base_;
  std::size_t recordLength_;
  char* order_;
};

template <typename Compare, typename Records>
class Sorter {
 public:
  Sorter(Records records, Compare compare, bool descending)
      : records_(records), compare_(compare), descending_(descending) {}

  // Runs the quicksort; false when its stack is missing or would overflow.
  bool QuickSort(std::int64_t first, std::int64_t last, std::span<std::uint32_t> stack) {
    if (stack.empty()) return false;
    // Half-open intervals [left, right): only right ends go on the stack,
    // and the left part is always taken first.
    std::size_t height = 0;
    std::int64_t left = first;
    // The bottom entry is the end of the whole range; each later one is the final place of a
    // pivot.
    stack[height++] = static_cast<std::uint32_t>(last + 1);
    for (;;) {
      std::int64_t right = stack[height - 1];
      std::int64_t size = right - left;
      if (size >= 3) {
        std::int64_t pivot = Partition(left, right);
        // The partition just made stays in place. Its swaps only permuted the range, so the comb
        // sort can start from what is there.
        if (height == stack.size()) return false;
        stack[height++] = static_cast<std::uint32_t>(pivot);
        continue;
      }
      if (size == 2 && Order(left, left + 1) > 0) Swap(left, left + 1);
      // The popped right end is a pivot already in its final place, so the next interval starts
      // just after it. Popping the bottom entry leaves height 0, and nothing remains to sort.
      left = std::int64_t{stack[--height]} + 1;
      if (height == 0) return true;
    }
  }

  void CombSort(std::int64_t first, std::int64_t last) {
    // 64-bit so that gap * 16 cannot wrap on very large ranges.
    std::int64_t gap = last - first + 1;
    for (;;) {
      // The gap shrinks by 16/21 a pass: 300 records give 228, 173, 131 and so on down to 13, then
      // 9, which becomes 11, then 8, 6, 4, 3, 2, 1.
      gap = gap * 16 / 21;
      if (gap == 0) gap = 1;
      if (gap == 9 || gap == 10) gap = 11;
      bool swapped = false;
      for (std::int64_t i = first; i + gap <= last; ++i) {
        if (Order(i, i + gap) > 0) {
          Swap(i, i + gap);
          swapped = true;
        }
      }
      // Passes at gap 1 repeat until one makes no swap; only that proves that all neighbours are
      // in order.
      if (!swapped && gap <= 1) return;
    }
  }

 private:
  int Order(std::int64_t a, std::int64_t b) const {
    if (a == b) return 0;
    int order = compare_(records_.At(a), records_.At(b));
    if (order == 0) return 0;
    // Descending turns the sign round here, so the comparisons and both sorts know only ascending
    // order. Equal keys have already returned 0 and stay equal either way.
    return (order < 0) != descending_ ? -1 : 1;
  }

  void Swap(std::int64_t a, std::int64_t b) {
    if (a == b) return;
    records_.Swap(a, b);
  }

  // Partitions [left, right), size 3 or more, around its middle record,
  // which stays put until the scans meet; returns where the pivot ends.
  std::int64_t Partition(std::int64_t left, std::int64_t right) {
    // The midpoint of left and right - 1, the lower one for an even size: [0, 5) gives 2 and [0,
    // 4) gives 1.
    std::int64_t middle = (left - 1 + right) / 2;
    // This is -1 when left is 0, which is why positions are signed.
    std::int64_t i = left - 1;
    std::int64_t j = right;
    for (;;) {
      do {
        ++i;
        // Checked before the comparison, so position `right` is never read. With all keys equal, i
        // runs up to `right` and the pivot lands at right - 1, taking one record off per
        // partition.
        if (i == j) return PlacePivot(middle, i);
      } while (Order(i, middle) <= 0);
      do {
        --j;
        if (j == i) return PlacePivot(middle, i);
      } while (Order(j, middle) >= 0);
      // Both records differ strictly from the pivot, so neither is the one at `middle`, and the
      // scans can go on comparing with it there.
      Swap(i, j);
    }
  }

  // Records before `meet` are <= the pivot, the rest >= it.
  std::int64_t PlacePivot(std::int64_t middle, std::int64_t meet) {
    // The pivot trades places with a record of the side it lies in: the last one <= it when it
    // lies before `meet`, else the first one >= it. Either record may go to `middle` without
    // breaking the split.
    std::int64_t place = middle < meet ? meet - 1 : meet;
    if (middle != meet) Swap(middle, place);
    return place;
  }

  Records records_;
  Compare compare_;
  bool descending_;
};

template <typename Records, typename Compare>
SortMethod Run(Records records, std::uint32_t first, std::uint32_t last, Compare compare,
               bool descending, std::span<std::uint32_t> stack) {
  Sorter<Compare, Records> sorter(records, compare, descending);
  if (sorter.QuickSort(first, last, stack)) return SortMethod::QuickSort;
  sorter.CombSort(first, last);
  return SortMethod::CombSort;
}

template <typename Records>
SortMethod SortBy(Records records, std::uint32_t first, std::uint32_t last, const SortKey& key,
                  std::span<std::uint32_t> stack) {
  bool down = key.descending;
  switch (key.kind) {
    case SortKeyKind::ExactString:
      return Run(records, first, last, ExactStringKey{key.offset, key.length}, down, stack);
    case SortKeyKind::FoldedString:
      return Run(records, first, last, FoldedStringKey{key.offset, key.length}, down, stack);
    case SortKeyKind::Float:
      // Only 4 is told apart here, and 2 and 4 for integers; other lengths are read as 8 bytes, so
      // the caller must have checked the length.
      if (key.length == 4) {
        return Run(records, first, last, FloatKey<std::int32_t>{key.offset}, down, stack);
      }
      return Run(records, first, last, FloatKey<std::int64_t>{key.offset}, down, stack);
    case SortKeyKind::Integer:
      if (key.length == 2) {
        return Run(records, first, last, IntegerKey<std::int16_t>{key.offset}, down, stack);
      }
      if (key.length == 4) {
        return Run(records, first, last, IntegerKey<std::int32_t>{key.offset}, down, stack);
      }
      return Run(records, first, last, IntegerKey<std::int64_t>{key.offset}, down, stack);
  }
  return SortMethod::CombSort;
}

}  // namespace

// The division truncates: 2083 still gives 520, 2084 gives 521.
std::uint32_t QuickSortStackEntries(std::uint32_t n) {
  return std::max<std::uint32_t>(n, 2080) / 4;
}

SortMethod SortRecords(StoredRecords records, std::uint32_t first, std::uint32_t last,
                       const SortKey& key, std::span<std::uint32_t> stack) {
  return SortBy(WholeRecords(records), first, last, key, stack);
}

SortMethod SortReferences(const char* base, std::size_t recordLength, char* order,
                          std::uint32_t first, std::uint32_t last, const SortKey& key,
                          std::span<std::uint32_t> stack) {
  return SortBy(ReferencedRecords(base, recordLength, order), first, last, key, stack);
}

}  // namespace kinspan
