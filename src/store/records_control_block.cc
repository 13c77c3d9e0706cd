/*
 * Gives typed access to the fields of a control block that is kept as plain bytes. Each getter and
 * setter pairs a fixed offset with a type and passes both to Load or Store, which handle the bytes
 * low byte first. Two offsets serve two fields each, one set for creating an array and one for
 * sorting it, so a block used for both must be filled in again in between.
 */
#include "store/records_control_block.h"

namespace kinspan {
namespace {

constexpr std::size_t kCaseFlag = 36;
constexpr std::size_t kRecordLength = 118;
// Storage kind when creating, key position when sorting; setting either replaces the other.
constexpr std::size_t kStorageKindOrKeyPosition = 120;
constexpr std::size_t kKeyType = 122;
constexpr std::size_t kDescendingFlag = 124;
constexpr std::size_t kHandle = 144;
constexpr std::size_t kKeyLength = 150;
// An unsigned count when creating, a signed first element when sorting. A count of 5 left in place
// would start the sort at element 5, past the end of a 5-element array, and Sort would answer -4.
constexpr std::size_t kElementCountOrFirst = 152;
constexpr std::size_t kLastElement = 156;

// Shifting the bytes together makes the result independent of the host's byte order and alignment.
// FE FF gives 65534, which as a 16-bit signed type is -2. T may have at most 4 bytes, the size of
// value.
template <typename T>
T Load(const std::array<std::uint8_t, kArrayControlBlockSize>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
  return static_cast<T>(value);
}

// T comes from the setter's parameter and decides how many bytes are written, so that type must be
// as wide as the getter's or a neighbouring field is hit.
template <typename T>
void Store(std::array<std::uint8_t, kArrayControlBlockSize>& bytes, std::size_t offset,
           T value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[offset + i] = (bits >> (8 * i)) & 0xFF;
}

}  // namespace

std::uint16_t ArrayControlBlock::RecordLength() const {
  return Load<std::uint16_t>(bytes, kRecordLength);
}
void ArrayControlBlock::SetRecordLength(std::uint16_t value) {
  Store(bytes, kRecordLength, value);
}
std::int16_t ArrayControlBlock::StorageKind() const {
  return Load<std::int16_t>(bytes, kStorageKindOrKeyPosition);
}
void ArrayControlBlock::SetStorageKind(std::int16_t value) {
  Store(bytes, kStorageKindOrKeyPosition, value);
}
std::uint32_t ArrayControlBlock::ElementCount() const {
  return Load<std::uint32_t>(bytes, kElementCountOrFirst);
}
void ArrayControlBlock::SetElementCount(std::uint32_t value) {
  Store(bytes, kElementCountOrFirst, value);
}

ArrayHandle ArrayControlBlock::Handle() const { return Load<ArrayHandle>(bytes, kHandle); }
// CreateArray returns the handle without writing it to the block, so the caller has to store it
// here before sorting.
void ArrayControlBlock::SetHandle(ArrayHandle value) { Store(bytes, kHandle, value); }
std::int16_t ArrayControlBlock::KeyPosition() const {
  return Load<std::int16_t>(bytes, kStorageKindOrKeyPosition);
}
void ArrayControlBlock::SetKeyPosition(std::int16_t value) {
  Store(bytes, kStorageKindOrKeyPosition, value);
}
std::int16_t ArrayControlBlock::KeyType() const { return Load<std::int16_t>(bytes, kKeyType); }
void ArrayControlBlock::SetKeyType(std::int16_t value) { Store(bytes, kKeyType, value); }
std::uint16_t ArrayControlBlock::KeyLength() const {
  return Load<std::uint16_t>(bytes, kKeyLength);
}
void ArrayControlBlock::SetKeyLength(std::uint16_t value) { Store(bytes, kKeyLength, value); }
std::int16_t ArrayControlBlock::DescendingFlag() const {
  return Load<std::int16_t>(bytes, kDescendingFlag);
}
void ArrayControlBlock::SetDescendingFlag(std::int16_t value) {
  Store(bytes, kDescendingFlag, value);
}
std::int16_t ArrayControlBlock::CaseFlag() const { return Load<std::int16_t>(bytes, kCaseFlag); }
void ArrayControlBlock::SetCaseFlag(std::int16_t value) { Store(bytes, kCaseFlag, value); }
// Signed, so that a negative start reaches Sort as such and is raised to 0.
std::int32_t ArrayControlBlock::FirstElement() const {
  return Load<std::int32_t>(bytes, kElementCountOrFirst);
}
void ArrayControlBlock::SetFirstElement(std::int32_t value) {
  Store(bytes, kElementCountOrFirst, value);
}
// Unsigned, so the bits of -1 read as 4294967295, which Sort lowers to the array's last element.
std::uint32_t ArrayControlBlock::LastElement() const {
  return Load<std::uint32_t>(bytes, kLastElement);
}
void ArrayControlBlock::SetLastElement(std::uint32_t value) {
  Store(bytes, kLastElement, value);
}

}  // namespace kinspan
