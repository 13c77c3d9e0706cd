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
