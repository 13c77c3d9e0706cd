/*
 * Tests the record arrays through their public calls: creating, filling, reading, sorting and
 * freeing, with the codes each call returns. Most sort tests go through the fixture's Sorted,
 * which loads records into a new array, sorts it by a SortRequest, reads everything back and frees
 * the slot. Failing calls are also checked for leaving data, buffers and slots as they were. Since
 * equal keys have no promised order, tests with repeated keys check that the keys ascend and that
 * the same set of records is still there, not one exact sequence.
 */
#include "store/records.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kinspan {
namespace {

// Cuts text longer than `length` as well as filling up shorter text.
std::string Padded(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

// Puts the value in the first sizeof(T) bytes and leaves zeros after it. recordLength must be at
// least sizeof(T), or the loop would write past the string.
template <typename T>
std::string LittleEndian(T value, std::size_t recordLength) {
  std::string bytes(recordLength, '\0');
  auto bits = static_cast<std::make_unsigned_t<T>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  return bytes;
}

ArrayControlBlock CreateBlock(std::uint16_t recordLength, std::int16_t storageKind,
                              std::uint32_t count) {
  ArrayControlBlock block;
  block.SetRecordLength(recordLength);
  block.SetStorageKind(storageKind);
  block.SetElementCount(count);
  return block;
}

// The index's settings unless a test says otherwise.
struct SortRequest {
  std::int32_t first = 0;
  // Above any element number used here; the sort clips it to the last element, so the default
  // range is the whole array.
  std::uint32_t last = UINT32_MAX;
  std::int16_t keyType = kStringKey;
  std::int16_t keyPosition = 0;
  // Zero asks for the key type's default length, which several tests below rely on to cover the
  // whole record.
  std::uint16_t keyLength = 0;
  std::int16_t descending = 0;
  std::int16_t caseFlag = 1;
};

// Starts from a fresh block, because the first element and key position share their bytes with
// CreateArray's element count and storage kind.
ArrayControlBlock SortBlock(ArrayHandle handle, const SortRequest& request) {
  ArrayControlBlock block;
  block.SetHandle(handle);
  block.SetFirstElement(request.first);
  block.SetLastElement(request.last);
  block.SetKeyType(request.keyType);
  block.SetKeyPosition(request.keyPosition);
  block.SetKeyLength(request.keyLength);
  block.SetDescendingFlag(request.descending);
  block.SetCaseFlag(request.caseFlag);
  return block;
}

// GoogleTest builds a new fixture object for each test, so each starts with its own `arrays`;
// tests can therefore count on 511 as the first handle.
class RecordArraysTest : public testing::Test {
 protected:
  // An array holding `records` from element 0 on, all of one length.
  ArrayHandle Load(const std::vector<std::string>& records) {
    // The first record sets the length for all, so `records` must not be empty; at() throws if it
    // is.
    auto length = static_cast<std::uint16_t>(records.at(0).size());
    ArrayHandle handle = arrays.CreateArray(
        std::string(length, '\0'),
        CreateBlock(length, 1, static_cast<std::uint32_t>(records.size())));
    EXPECT_GT(handle, 0);
    for (std::size_t n = 0; n < records.size(); ++n) {
      EXPECT_EQ(arrays.PutElement(handle, static_cast<std::int32_t>(n), records[n]), 0);
    }
    return handle;
  }

  std::vector<std::string> Contents(ArrayHandle handle, std::size_t count,
                                    std::size_t length) {
    std::vector<std::string> records;
    for (std::size_t n = 0; n < count; ++n) {
      // The buffer has exactly the record length, since GetElement refuses a shorter one. The '?'
      // filling shows up in comparisons if a read wrote nothing.
      std::string record(length, '?');
      EXPECT_EQ(arrays.GetElement(handle, static_cast<std::int32_t>(n), record), 0);
      records.push_back(record);
    }
    return records;
  }

  std::vector<std::string> Sorted(const std::vector<std::string>& records,
                                  const SortRequest& request) {
    ArrayHandle handle = Load(records);
    EXPECT_EQ(arrays.SortArray(SortBlock(handle, request)), 0);
    std::vector<std::string> result = Contents(handle, records.size(), records[0].size());
    // Freeing matters to tests that call this in a loop: there are only ten slots, and the comb
    // sort test below makes 14 calls.
    EXPECT_EQ(arrays.FreeArray(handle), 0);
    return result;
  }

  RecordArrays arrays;
};

TEST(ArrayControlBlockTest, FieldsLieAtTheirOffsetsLittleEndian) {
  ArrayControlBlock block;
  block.SetRecordLength(0x1234);
  // A negative value shows that the sign survives the two bytes: -2 is 0xFFFE, stored as FE FF.
  block.SetStorageKind(-2);
  block.SetElementCount(0x89ABCDEF);
  EXPECT_EQ(block.bytes[118], 0x34);
  EXPECT_EQ(block.bytes[119], 0x12);
  EXPECT_EQ(block.bytes[120], 0xFE);
  EXPECT_EQ(block.bytes[121], 0xFF);
  EXPECT_EQ(block.bytes[152], 0xEF);
  EXPECT_EQ(block.bytes[155], 0x89);
  // The sort reads the same places under other names.
  EXPECT_EQ(block.KeyPosition(), -2);
  EXPECT_EQ(block.FirstElement(), static_cast<std::int32_t>(0x89ABCDEF));

  block.SetCaseFlag(1);
  block.SetKeyType(2);
  block.SetDescendingFlag(3);
  // 766 is 0x02FE, so 0xFE is expected at 144 and 0x02 at 145.
  block.SetHandle(766);
  block.SetKeyLength(80);
  block.SetLastElement(0x01020304);
  EXPECT_EQ(block.bytes[36], 1);
  EXPECT_EQ(block.bytes[122], 2);
  EXPECT_EQ(block.bytes[124], 3);
  EXPECT_EQ(block.bytes[144], 0xFE);
  EXPECT_EQ(block.bytes[145], 0x02);
  EXPECT_EQ(block.bytes[150], 80);
  EXPECT_EQ(block.bytes[156], 0x04);
  EXPECT_EQ(block.bytes[159], 0x01);
  EXPECT_EQ(block.Handle(), 766);
}

TEST_F(RecordArraysTest, HandlesNameSlotsInOrderAndAreReused) {
  std::string record(4, 'x');
  ArrayControlBlock block = CreateBlock(4, 1, 3);
  // Slot k gives k * 256 + (256 - k): slot 1 is 511, slot 2 is 766, slot 10 is 2806.
  ArrayHandle expected[] = {511, 766, 1021, 1276, 1531, 1786, 2041, 2296, 2551, 2806};
  for (ArrayHandle handle : expected) EXPECT_EQ(arrays.CreateArray(record, block), handle);
  EXPECT_EQ(arrays.FreeSlots(), 0);
  // With all ten slots taken the answer is -4. The next call also has a bad length and kind, which
  // alone would give -2.
  EXPECT_EQ(arrays.CreateArray(record, block), -4);
  EXPECT_EQ(arrays.CreateArray(record, CreateBlock(40000, 0, 3)), -4);  // slots come first

  EXPECT_EQ(arrays.FreeArray(511), 0);
  EXPECT_EQ(arrays.FreeArray(511), -1);
  EXPECT_EQ(arrays.FreeArray(1276), 0);
  // Slots 1 and 4 are free now, and the lower one must be handed out first.
  EXPECT_EQ(arrays.CreateArray(record, block), 511);
  EXPECT_EQ(arrays.CreateArray(record, block), 1276);
}

TEST_F(RecordArraysTest, MalformedHandlesAndFreeSlotsAreRefused) {
  // These include the neighbours of real handles (510, 512, 767), a negated one, and the values
  // the formula gives for slots outside 1 to 10: 256 for slot 0 and 3061 for slot 11.
  for (ArrayHandle bad : {0, 1, 255, 256, 510, 512, 767, 3061, -1, -511}) {
    std::string record(4, 'r');
    SCOPED_TRACE(bad);
    EXPECT_EQ(SlotOfHandle(bad), 0);
    EXPECT_EQ(arrays.PutElement(bad, 0, record), -1);
    EXPECT_EQ(arrays.GetElement(bad, 0, record), -1);
    EXPECT_EQ(arrays.SortArray(SortBlock(bad, {})), -1);
    EXPECT_EQ(arrays.FreeArray(bad), -1);
    // A refused GetElement must not have written into the buffer.
    EXPECT_EQ(record, "rrrr");
  }
  // Well-formed, but slot 2 holds no array.
  std::string record(4, 'r');
  // An empty slot gets its own code, -2, from PutElement and GetElement, while SortArray and
  // FreeArray answer -1 as they do for a malformed handle.
  EXPECT_EQ(arrays.PutElement(766, 0, record), -2);
  EXPECT_EQ(arrays.GetElement(766, 0, record), -2);
  EXPECT_EQ(arrays.SortArray(SortBlock(766, {})), -1);
  EXPECT_EQ(arrays.FreeArray(766), -1);
}

TEST_F(RecordArraysTest, CreateChecksInOrderAndLeavesTheSlotFree) {
  // Rows with two faults fix the order of the checks. Length 40000 with kind -1 gives -2, not the
  // -1 of a negative kind. Two bytes times 0x80000000 elements is 2^32, one more than 32 bits
  // hold, and gives -1 even with kind 0, which alone gives -2.
  struct Case {
    std::uint16_t length;
    std::int16_t kind;
    std::uint32_t count;
    ArrayHandle code;
  } cases[] = {
      {32769, 1, 1, -2},          {40000, -1, 1, -2},      // length before the rest
      {2, 1, 0x80000000u, -1},    {2, 0, 0x80000000u, -1},  // overflow before the kind
      {80, 0, 5, -2},             {80, -1, 5, -1},         {80, -32768, 5, -1},
      {0, 1, 5, -2},              {80, 1, 0, -2},
  };
  // Long enough for every length in the table, so no case fails merely because the record is
  // short; that is tested separately below.
  std::string record(40000, 'r');
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << c.kind << " " << c.count);
    EXPECT_EQ(arrays.CreateArray(record, CreateBlock(c.length, c.kind, c.count)), c.code);
    // A failed create must not keep the slot it was about to use.
    EXPECT_EQ(arrays.FreeSlots(), kArraySlotCount);
  }
  EXPECT_EQ(arrays.CreateArray("short", CreateBlock(80, 1, 5)), -2);
  arrays.SetStorageObtainable(false);
  EXPECT_EQ(arrays.CreateArray(record, CreateBlock(80, 1, 5)), -1);
  EXPECT_EQ(arrays.FreeSlots(), kArraySlotCount);
  // Storage must be obtainable again, since the last part of this test creates a real array.
  arrays.SetStorageObtainable(true);

  // 32768 is the longest length accepted, one below the first refused row. Element 2 starts at
  // byte 65536, so reading it also covers an offset that 16 bits cannot hold.
  ArrayHandle widest = arrays.CreateArray(record, CreateBlock(32768, 1, 3));
  EXPECT_EQ(widest, 511);
  std::string back(32768, '-');
  EXPECT_EQ(arrays.GetElement(widest, 2, back), 0);
  EXPECT_EQ(back, record.substr(0, 32768));
}

TEST_F(RecordArraysTest, ElementsStartAsTheCreateRecordAndNumberFromZero) {
  const std::uint32_t count = 2000;  // more than one 64 KB page of 80-byte lines
  std::string first = Padded("first", 80);
  // The record passed is longer than 80 bytes; only its first 80 may become the initial content of
  // the elements.
  ArrayHandle handle = arrays.CreateArray(first + "tail ignored", CreateBlock(80, 1, count));
  ASSERT_EQ(handle, 511);
  std::vector<std::string> all = Contents(handle, count, 80);
  EXPECT_EQ(std::count(all.begin(), all.end(), first), count);

  std::string line = Padded("SMITH, John", 80);
  EXPECT_EQ(arrays.PutElement(handle, 0, line), 0);
  EXPECT_EQ(arrays.PutElement(handle, count - 1, line), 0);
  // Elements run from 0 to count - 1, so `count` itself is the first number refused.
  EXPECT_EQ(arrays.PutElement(handle, count, line), -2);
  EXPECT_EQ(arrays.PutElement(handle, -1, line), -2);
  EXPECT_EQ(arrays.PutElement(handle, INT32_MIN, line), -2);
  EXPECT_EQ(arrays.PutElement(handle, 5, "too short"), -2);

  // A buffer longer than the record is allowed. The ten '#' left over show below whether a read
  // went past the record length.
  std::string buffer(90, '#');
  EXPECT_EQ(arrays.GetElement(handle, count, buffer), -2);
  EXPECT_EQ(arrays.GetElement(handle, -1, buffer), -2);
  std::string small(79, '#');
  EXPECT_EQ(arrays.GetElement(handle, 0, small), -2);
  EXPECT_EQ(buffer, std::string(90, '#'));
  EXPECT_EQ(small, std::string(79, '#'));

  EXPECT_EQ(arrays.GetElement(handle, count - 1, buffer), 0);
  EXPECT_EQ(buffer, line + "##########");  // only record-length bytes are written
  EXPECT_EQ(arrays.GetElement(handle, 5, buffer), 0);
  EXPECT_EQ(buffer.substr(0, 80), first);
  EXPECT_EQ(arrays.GetElement(handle, 0, buffer), 0);
  EXPECT_EQ(buffer.substr(0, 80), line);
}

// The records are in descending order, so the expected contents show exactly which positions were
// sorted. A negative first element counts as 0: -5 to 2 sorts e, d, c into c, d, e and leaves b, a
// alone.
TEST_F(RecordArraysTest, RangeIsClippedAndCheckedBeforeAnythingMoves) {
  std::vector<std::string> records = {"e", "d", "c", "b", "a"};
  struct Case {
    std::int32_t first;
    std::uint32_t last;
    std::int16_t code;
    std::vector<std::string> after;
  } cases[] = {
      {2, 2, 0, {"e", "d", "c", "b", "a"}},
      {3, 2, -4, {"e", "d", "c", "b", "a"}},
      {7, 100, -4, {"e", "d", "c", "b", "a"}},  // last becomes 4, first is above it
      {4, 100, 0, {"e", "d", "c", "b", "a"}},   // a range of one element
      {1, 3, 0, {"e", "b", "c", "d", "a"}},
      {-5, 2, 0, {"c", "d", "e", "b", "a"}},
      {3, UINT32_MAX, 0, {"e", "d", "c", "a", "b"}},
      {-1, 0xFFFFFFFE, 0, {"a", "b", "c", "d", "e"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ".." << c.last);
    ArrayHandle handle = Load(records);
    // keyLength stays 0, so the default length must work even on one-byte records.
    EXPECT_EQ(arrays.SortArray(SortBlock(handle, {.first = c.first, .last = c.last})), c.code);
    EXPECT_EQ(Contents(handle, records.size(), 1), c.after);
    EXPECT_EQ(arrays.FreeArray(handle), 0);
  }
}

// Each case gets its own array, loaded afresh, so an earlier successful sort cannot hide a later
// failure. Positions are 1-based: an integer at 6 of length 4 would need bytes 6 to 9 of 8 and is
// refused, while a string at 5 of length 4 ends exactly at byte 8. Types 7 and -3 are neither
// string nor float and so count as integers.
TEST_F(RecordArraysTest, UnsuitableKeysAreRefusedBeforeAnythingMoves) {
  struct Case {
    std::int16_t type;
    std::int16_t position;
    std::uint16_t length;
    std::int16_t code;
  } cases[] = {
      // Eight-byte records.
      {kStringKey, 9, 0, -1},   {kStringKey, 20, 0, -1},  {kStringKey, 8, 0, 0},
      {kStringKey, 9, 1, -1},   {kStringKey, 1, 9, -1},   {kStringKey, 5, 4, 0},
      {kIntegerKey, 0, 1, -1},  {kIntegerKey, 0, 3, -1},  {kIntegerKey, 0, 5, -1},
      {kIntegerKey, 0, 6, -1},  {kIntegerKey, 0, 7, -1},  {kIntegerKey, 0, 16, -1},
      {kIntegerKey, 0, 2, 0},   {kIntegerKey, 0, 4, 0},   {kIntegerKey, 0, 8, 0},
      {kIntegerKey, 0, 0, 0},   {kIntegerKey, 6, 4, -1},  {7, 7, 2, 0},
      {-3, 1, 8, 0},            {kFloatKey, 0, 1, -1},    {kFloatKey, 0, 2, -1},
      {kFloatKey, 0, 3, -1},    {kFloatKey, 0, 5, -1},    {kFloatKey, 0, 6, -1},
      {kFloatKey, 0, 7, -1},    {kFloatKey, 0, 4, 0},     {kFloatKey, 0, 8, 0},
      {kFloatKey, 0, 0, 0},     {kFloatKey, 2, 8, -1},    {kStringKey, -1, 1, -1},
  };
  // Each byte falls from record to record, so any accepted key, wherever it lies and whatever its
  // type, must change the order. That is what the EXPECT_NE below depends on.
  std::vector<std::string> records = {"zzzzzzzz", "yyyyyyyy", "xxxxxxxx"};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " " << c.position << " " << c.length);
    ArrayHandle handle = Load(records);
    SortRequest request{.keyType = c.type, .keyPosition = c.position, .keyLength = c.length};
    EXPECT_EQ(arrays.SortArray(SortBlock(handle, request)), c.code);
    std::vector<std::string> after = Contents(handle, 3, 8);
    if (c.code != 0) {
      EXPECT_EQ(after, records);
    } else {
      EXPECT_NE(after, records);
    }
    // There are more cases than slots, so each array has to be freed.
    EXPECT_EQ(arrays.FreeArray(handle), 0);
  }
}

TEST_F(RecordArraysTest, KeyBeyondTheRecordIsOnlyFoundWhenSomethingIsCompared) {
  ArrayHandle handle = Load({"bb", "aa", "cc"});
  // Position 3 lies just past the two-byte records. With an explicit length this goes unnoticed
  // while the range holds one element.
  SortRequest request{.keyPosition = 3, .keyLength = 1};
  request.first = 1;
  request.last = 1;
  EXPECT_EQ(arrays.SortArray(SortBlock(handle, request)), 0);
  // First is now above last, and the range error -4 comes before the key error -1.
  request.last = 0;
  EXPECT_EQ(arrays.SortArray(SortBlock(handle, request)), -4);
  request.first = 0;
  request.last = 2;
  EXPECT_EQ(arrays.SortArray(SortBlock(handle, request)), -1);
  // The same one-element range as the first sort, which returned 0, now fails because of the
  // default length alone.
  request.keyLength = 0;  // the default length is found short at once
  request.last = 1;
  request.first = 1;
  EXPECT_EQ(arrays.SortArray(SortBlock(handle, request)), -1);
  EXPECT_EQ(Contents(handle, 3, 2), (std::vector<std::string>{"bb", "aa", "cc"}));
}

TEST_F(RecordArraysTest, StringKeysInByteOrderOrFoldedCase) {
  std::vector<std::string> lines = {Padded("de Vries, Anna", 80), Padded("Smith, John", 80)};
  // In byte order 'S' (0x53) comes before 'd' (0x64), so Smith leads; folded, 'd' comes before 's'
  // and de Vries leads.
  SortRequest exact{.first = 0, .last = 1, .keyLength = 80, .caseFlag = 1};
  EXPECT_EQ(Sorted(lines, exact), (std::vector<std::string>{lines[1], lines[0]}));
  SortRequest caseless = exact;
  caseless.caseFlag = 0;
  EXPECT_EQ(Sorted(lines, caseless), lines);

  // Folding touches A-Z only: '[' (after 'Z', before 'a') stays where it is,
  // and bytes above 127 compare unsigned.
  std::vector<std::string> keys = {"b", "\x80", "[", "A", "a", "Z"};
  EXPECT_EQ(Sorted(keys, {.caseFlag = 1}),
            (std::vector<std::string>{"A", "Z", "[", "a", "b", "\x80"}));
  std::vector<std::string> folded = Sorted(keys, {.caseFlag = 0});
  ASSERT_EQ(folded.size(), 6u);
  EXPECT_EQ(folded[0], "[");
  // "A" and "a" are equal once folded, and the sort promises no order between equal keys, so both
  // results are accepted.
  EXPECT_EQ(folded[1] + folded[2] == "Aa" || folded[1] + folded[2] == "aA", true);
  EXPECT_EQ((std::vector<std::string>(folded.begin() + 3, folded.end())),
            (std::vector<std::string>{"b", "Z", "\x80"}));
}

TEST_F(RecordArraysTest, NumericKeysInNumericOrder) {
  std::vector<std::string> shorts;
  for (std::int16_t value : {1, -1, 32767, 0, -32768}) shorts.push_back(LittleEndian(value, 2));
  EXPECT_EQ(Sorted(shorts, {.keyType = kIntegerKey}),
            (std::vector<std::string>{LittleEndian<std::int16_t>(-32768, 2),
                                      LittleEndian<std::int16_t>(-1, 2),
                                      LittleEndian<std::int16_t>(0, 2),
                                      LittleEndian<std::int16_t>(1, 2),
                                      LittleEndian<std::int16_t>(32767, 2)}));

  // A key inside a wider record: four bytes from position 3.
  auto at3 = [](std::int32_t value) { return "##" + LittleEndian(value, 6); };
  // Each record is "##", four value bytes and two zeros, so the key starts at offset 2. Type 9
  // counts as an integer. A two-byte read would fail here: the low half of INT32_MIN is 0, which
  // would place it after -70000.
  std::vector<std::string> ints = {at3(70000), at3(-70000), at3(1), at3(INT32_MIN)};
  EXPECT_EQ(Sorted(ints, {.keyType = 9, .keyPosition = 3, .keyLength = 4}),
            (std::vector<std::string>{at3(INT32_MIN), at3(-70000), at3(1), at3(70000)}));

  std::vector<std::string> longs;
  for (std::int64_t value : {std::int64_t{1} << 40, std::int64_t{-1}, INT64_MIN})
    longs.push_back(LittleEndian(value, 8));
  // A length of 0 must take in all eight bytes. Read as two bytes, INT64_MIN and 1 << 40 would
  // both be 0 and come after -1.
  EXPECT_EQ(Sorted(longs, {.keyType = -7}),
            (std::vector<std::string>{longs[2], longs[1], longs[0]}));

  auto single = [](float value) { return LittleEndian(std::bit_cast<std::int32_t>(value), 4); };
  // Two negatives catch a plain integer comparison of the bits, which would put -1.0 before -2.5.
  // Minus zero is expected before plus zero, as their bits differ.
  std::vector<std::string> floats = {single(0.0f), single(3.0f), single(-1.0f), single(-0.0f),
                                     single(-2.5f)};
  EXPECT_EQ(Sorted(floats, {.keyType = kFloatKey}),
            (std::vector<std::string>{single(-2.5f), single(-1.0f), single(-0.0f),
                                      single(0.0f), single(3.0f)}));

  auto dbl = [](double value) { return LittleEndian(std::bit_cast<std::int64_t>(value), 8); };
  // The magnitudes lie so far apart that the exponent, in the high bytes, decides; the order fails
  // if only the low four bytes are read.
  std::vector<std::string> doubles = {dbl(1e300), dbl(-1e-300), dbl(-1e300), dbl(0.5)};
  EXPECT_EQ(Sorted(doubles, {.keyType = kFloatKey, .keyLength = 8}),
            (std::vector<std::string>{dbl(-1e300), dbl(-1e-300), dbl(0.5), dbl(1e300)}));
}

TEST_F(RecordArraysTest, DescendingIsTheExactReverseOfDistinctKeys) {
  std::mt19937 random(7);
  std::vector<std::string> records;
  records.reserve(3000);
  // A 32-bit random number has at most ten digits, so padding to 12 never cuts one.
  for (int n = 0; n < 3000; ++n) records.push_back(Padded(std::to_string(random()), 12));
  std::sort(records.begin(), records.end());
  // With duplicates gone there is one correct sequence, and its reverse is the only correct
  // descending one.
  records.erase(std::unique(records.begin(), records.end()), records.end());
  std::vector<std::string> shuffled = records;
  std::shuffle(shuffled.begin(), shuffled.end(), random);

  EXPECT_EQ(Sorted(shuffled, {}), records);
  std::reverse(records.begin(), records.end());
  EXPECT_EQ(Sorted(shuffled, {.descending = 1}), records);
  // Any nonzero flag means descending, negative ones included.
  EXPECT_EQ(Sorted(shuffled, {.descending = -32768}), records);
}

TEST_F(RecordArraysTest, TwoElementsAreSwappedOnlyWhenOutOfOrder) {
  // Only the first byte is the key; the digit tells the records apart. In the third case the keys
  // are equal, so "a2" must stay ahead of "a1".
  EXPECT_EQ(Sorted({"b1", "a2"}, {.keyLength = 1}), (std::vector<std::string>{"a2", "b1"}));
  EXPECT_EQ(Sorted({"a1", "b2"}, {.keyLength = 1}), (std::vector<std::string>{"a1", "b2"}));
  EXPECT_EQ(Sorted({"a2", "a1"}, {.keyLength = 1}), (std::vector<std::string>{"a2", "a1"}));
}

// Key in the first two bytes, the record's own number after it.
std::vector<std::string> NumberedRecords(const std::vector<int>& keys) {
  std::vector<std::string> records;
  for (std::size_t n = 0; n < keys.size(); ++n) {
    std::string number = std::to_string(n);
    std::string key = std::to_string(keys[n] % 100);
    // Key 7 of record 12 becomes "07" followed by "00000012". The zeros in front make byte order
    // agree with numeric order, and the number makes every record unique.
    records.push_back(std::string(2 - key.size(), '0') + key + std::string(8 - number.size(), '0') +
                      number);
  }
  return records;
}

// Checks neighbours from `first` through `last` inclusive, so `last` must be a valid index. Equal
// neighbours pass, and a range of one record is in order.
bool KeysAscend(const std::vector<std::string>& records, std::size_t first, std::size_t last) {
  for (std::size_t n = first; n < last; ++n) {
    if (records[n].substr(0, 2) > records[n + 1].substr(0, 2)) return false;
  }
  return true;
}

TEST_F(RecordArraysTest, LongRunOfEqualKeysIsFinishedWithAllRecordsKept) {
  // 3000 equal keys need a deeper stack than the 750 entries such a range
  // gets, so the comb sort takes over; records of equal key may move.
  std::vector<std::string> records = NumberedRecords(std::vector<int>(3000, 42));
  // It has to travel from the last place to the first, so the test also shows that the range is
  // really sorted and not just left alone. There are 3001 records, and 3000 / 4 gives the 750
  // entries.
  records.push_back("00" + std::string(8, 'z'));  // one smaller key, last
  std::vector<std::string> after = Sorted(records, {.keyLength = 2});
  EXPECT_EQ(after.front(), records.back());
  EXPECT_TRUE(KeysAscend(after, 0, after.size() - 1));
  // Sorting both lists in full compares them as sets of records, whatever order the equal keys
  // ended in.
  std::sort(records.begin(), records.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, records);
}

TEST_F(RecordArraysTest, CombSortAloneSortsTheWholeRangeFromAnyFirstElement) {
  // Without a work block the quicksort has no stack, so the comb sort does all the work here.
  arrays.SetWorkBlockObtainable(false);
  std::mt19937 random(11);
  std::vector<int> keys(300);
  for (int& key : keys) key = static_cast<int>(random() % 100);
  std::vector<std::string> records = NumberedRecords(keys);
  // The starts cover ranges from 300 records down to two (297 to 298). The gap must come from the
  // length of the range and be counted from its first element, or starts other than 0 would fail.
  for (std::uint32_t first : {0u, 1u, 2u, 7u, 13u, 150u, 297u}) {
    for (std::uint32_t last : {298u, 299u}) {
      SCOPED_TRACE(testing::Message() << first << ".." << last);
      std::vector<std::string> after = Sorted(
          records, {.first = static_cast<std::int32_t>(first), .last = last, .keyLength = 2});
      EXPECT_TRUE(KeysAscend(after, first, last));
      // Records outside the range must be untouched on both sides. Ending at 298 leaves one record
      // behind the range to check; ending at 299 leaves none.
      EXPECT_TRUE(std::equal(after.begin(), after.begin() + first, records.begin()));
      EXPECT_TRUE(std::equal(after.begin() + last + 1, after.end(), records.begin() + last + 1));
      std::vector<std::string> want(records.begin() + first, records.begin() + last + 1);
      std::vector<std::string> got(after.begin() + first, after.begin() + last + 1);
      std::sort(want.begin(), want.end());
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, want);
    }
  }
}

TEST_F(RecordArraysTest, QuicksortOrdersEveryShapeOfInput) {
  std::mt19937 random(3);
  std::vector<std::vector<int>> shapes;
  std::vector<int> ascending(2500);
  // Gives each key from 0 to 99 to 25 records in a row: n = 24 still yields 0 and n = 25 yields 1.
  // Every shape therefore has short runs of equal keys.
  for (int n = 0; n < 2500; ++n) ascending[n] = n * 100 / 2500;
  shapes.push_back(ascending);
  shapes.emplace_back(ascending.rbegin(), ascending.rend());
  std::vector<int> shuffled = ascending;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  shapes.push_back(shuffled);
  std::vector<int> organ(ascending.begin(), ascending.begin() + 1250);
  organ.insert(organ.end(), organ.rbegin(), organ.rend());
  shapes.push_back(organ);
  for (const std::vector<int>& keys : shapes) {
    std::vector<std::string> records = NumberedRecords(keys);
    std::vector<std::string> after = Sorted(records, {.keyLength = 2});
    EXPECT_TRUE(KeysAscend(after, 0, after.size() - 1));
    std::sort(records.begin(), records.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, records);
  }
}

// An array of record numbers sorts by the records they name, which stay
// where they are; the key is checked against those records, and an array
// whose elements are not 4-byte numbers is refused.
TEST(RecordArraysReferenceTest, AnArrayOfNumbersSortsByTheRecordsTheyName) {
  const std::string names = "pearapplfig kiwi";  // four records of 4 bytes
  RecordArrays arrays;
  const ArrayHandle handle =
      arrays.CreateArray(LittleEndian<std::uint32_t>(0, 4), CreateBlock(4, 1, 4));
  ASSERT_GT(handle, 0);
  // Element n starts out holding the number n, so the array first names the records in their
  // stored order.
  for (std::uint32_t n = 0; n < 4; ++n) {
    ASSERT_EQ(
        arrays.PutElement(handle, static_cast<std::int32_t>(n), LittleEndian<std::uint32_t>(n, 4)),
        0);
  }
  const std::string before = "pearapplfig kiwi";
  SortRequest request;
  request.keyLength = 4;
  ASSERT_EQ(arrays.SortReferences(SortBlock(handle, request), names.data(), 4), 0);
  std::string sorted;
  for (std::int32_t n = 0; n < 4; ++n) {
    char number[4];
    ASSERT_EQ(arrays.GetElement(handle, n, number), 0);
    // The numbers are below 4, so their low byte, which comes first, is the whole value.
    sorted += names.substr(static_cast<std::size_t>(number[0]) * 4, 4) + "|";
  }
  // The numbers now read 1, 2, 3, 0. The '|' keeps the trailing space of "fig " visible.
  EXPECT_EQ(sorted, "appl|fig |kiwi|pear|");
  EXPECT_EQ(names, before);

  request.keyLength = 5;  // longer than the records named
  EXPECT_EQ(arrays.SortReferences(SortBlock(handle, request), names.data(), 4), -1);
  const ArrayHandle wide = arrays.CreateArray(std::string(8, '\0'), CreateBlock(8, 1, 2));
  // The key is valid again, so the -1 below can only come from the eight-byte elements, which are
  // not record numbers.
  request.keyLength = 4;
  EXPECT_EQ(arrays.SortReferences(SortBlock(wide, request), names.data(), 4), -1);
}

}  // namespace
}  // namespace kinspan
