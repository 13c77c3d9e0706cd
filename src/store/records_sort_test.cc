#include "store/records_sort.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kinspan {
namespace {

// Records of 4 bytes: a one-byte key and a three-byte serial number.
std::string Records(const std::vector<char>& keys) {
  std::string bytes;
  for (std::size_t n = 0; n < keys.size(); ++n) {
    bytes += keys[n];
    bytes += static_cast<char>(n & 0xFF);
    bytes += static_cast<char>((n >> 8) & 0xFF);
    bytes += static_cast<char>((n >> 16) & 0xFF);
  }
  return bytes;
}

SortMethod Sort(std::string& bytes, bool withStack = true) {
  auto last = static_cast<std::uint32_t>(bytes.size() / 4 - 1);
  std::vector<std::uint32_t> stack(withStack ? QuickSortStackEntries(last) : 0);
  SortKey key{.kind = SortKeyKind::ExactString, .offset = 0, .length = 1};
  return SortRecords({bytes.data(), 4}, 0, last, key, stack);
}

bool SortedWithAllRecords(const std::string& before, const std::string& after) {
  std::vector<std::string> a, b;
  for (std::size_t i = 0; i < before.size(); i += 4) {
    a.push_back(before.substr(i, 4));
    b.push_back(after.substr(i, 4));
  }
  std::sort(a.begin(), a.end());
  bool ascending = std::is_sorted(b.begin(), b.end(),
                                  [](const std::string& x, const std::string& y) {
                                    return static_cast<unsigned char>(x[0]) <
                                           static_cast<unsigned char>(y[0]);
                                  });
  std::sort(b.begin(), b.end());
  return ascending && a == b;
}

TEST(RecordsSortTest, StackCapacityIsAQuarterOfTheRangeAtLeast520) {
  EXPECT_EQ(QuickSortStackEntries(0), 520u);
  EXPECT_EQ(QuickSortStackEntries(2080), 520u);
  EXPECT_EQ(QuickSortStackEntries(2084), 521u);
  EXPECT_EQ(QuickSortStackEntries(32766), 8191u);
  EXPECT_EQ(QuickSortStackEntries(262143), 65535u);
  EXPECT_EQ(QuickSortStackEntries(262144), kQuickSortStackLimit);
}

TEST(RecordsSortTest, EqualKeysOverflowTheStackOneRecordPastItsCapacity) {
  // Each partition of equal keys peels off one record and pushes one
  // entry: N equal records need N - 1 entries, and C is 520 here.
  std::string fits = Records(std::vector<char>(521, 'k'));
  std::string before = fits;
  EXPECT_EQ(Sort(fits), SortMethod::QuickSort);
  EXPECT_TRUE(SortedWithAllRecords(before, fits));

  std::string overflows = Records(std::vector<char>(522, 'k'));
  before = overflows;
  EXPECT_EQ(Sort(overflows), SortMethod::CombSort);
  EXPECT_TRUE(SortedWithAllRecords(before, overflows));
}

TEST(RecordsSortTest, DistinctKeysStayWithTheQuicksortAndWithoutAStackGoToTheCombSort) {
  std::mt19937 random(5);
  std::vector<char> keys(250);
  std::iota(keys.begin(), keys.end(), 1);
  std::shuffle(keys.begin(), keys.end(), random);
  for (bool withStack : {true, false}) {
    std::string bytes = Records(keys);
    std::string before = bytes;
    EXPECT_EQ(Sort(bytes, withStack), withStack ? SortMethod::QuickSort : SortMethod::CombSort);
    EXPECT_TRUE(SortedWithAllRecords(before, bytes));
  }
}

TEST(RecordsSortTest, AlreadySortedInputIsLeftExactlyAsItWas) {
  std::vector<char> keys(200);
  std::iota(keys.begin(), keys.end(), 1);
  for (bool withStack : {true, false}) {
    std::string bytes = Records(keys);
    std::string before = bytes;
    Sort(bytes, withStack);
    EXPECT_EQ(bytes, before);
  }
}

}  // namespace
}  // namespace kinspan

namespace kinspan {
namespace {

// Sorting the numbers of records leaves them in the order the records
// themselves take, equal keys included, whether the quicksort finishes or
// its stack overflows into the comb sort.
TEST(RecordsSortTest, ReferencesEndInTheOrderOfTheRecords) {
  std::mt19937 random(7);
  for (bool withStack : {true, false}) {
    for (std::size_t count : {2u, 3u, 50u, 3000u}) {
      std::vector<char> keys(count);
      // Few distinct keys: long runs of equal ones.
      for (char& key : keys) key = static_cast<char>('a' + random() % 4);
      std::string records = Records(keys);
      std::string order;
      for (std::size_t n = 0; n < count; ++n) {
        for (std::size_t k = 0; k < kReferenceSize; ++k) {
          order += static_cast<char>((n >> (8 * k)) & 0xFF);
        }
      }
      const std::string keysOnly(keys.begin(), keys.end());
      const auto last = static_cast<std::uint32_t>(count - 1);
      std::vector<std::uint32_t> stack(withStack ? QuickSortStackEntries(last) : 0);
      SortKey key{.kind = SortKeyKind::ExactString, .offset = 0, .length = 1};
      const SortMethod byReference =
          SortReferences(keysOnly.data(), 1, order.data(), 0, last, key, stack);
      EXPECT_EQ(Sort(records, withStack), byReference) << count;
      for (std::size_t n = 0; n < count; ++n) {
        // The serial number of the n-th record sorted, and the n-th number.
        EXPECT_EQ(records.substr(n * 4 + 1, 3), order.substr(n * 4, 3)) << count << " at " << n;
      }
    }
  }
}

}  // namespace
}  // namespace kinspan
