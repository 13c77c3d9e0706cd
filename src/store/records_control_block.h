#ifndef KINSPAN_STORE_RECORDS_CONTROL_BLOCK_H_
#define KINSPAN_STORE_RECORDS_CONTROL_BLOCK_H_

#include <array>
#include <cstddef>
#include <cstdint>

namespace kinspan {

// Names one of the ten record-array slots: slot k is k * 256 + (256 - k).
using ArrayHandle = std::int16_t;

inline constexpr std::size_t kArrayControlBlockSize = 160;

// Key types of SortArray; any value other than these two is a signed integer.
inline constexpr std::int16_t kStringKey = 2;
inline constexpr std::int16_t kFloatKey = 1;
inline constexpr std::int16_t kIntegerKey = 0;

// The caller's parameter block of the record-array operations: 160 bytes
// whose fields lie at fixed offsets, little-endian. The operations only
// read it. Two places mean one thing to CreateArray and another to
// SortArray (storage kind / key position, element count / first element),
// so a caller sets them anew between the two calls. Bytes outside the
// fields are the caller's.
struct ArrayControlBlock {
  std::array<std::uint8_t, kArrayControlBlockSize> bytes{};

  // Read by CreateArray.
  std::uint16_t RecordLength() const;
  void SetRecordLength(std::uint16_t value);
  std::int16_t StorageKind() const;  // positive: ordinary memory; 0 refused
  void SetStorageKind(std::int16_t value);
  std::uint32_t ElementCount() const;
  void SetElementCount(std::uint32_t value);

  // Read by SortArray.
  ArrayHandle Handle() const;
  void SetHandle(ArrayHandle value);
  std::int16_t KeyPosition() const;  // 1-based; 0 also means the first byte
  void SetKeyPosition(std::int16_t value);
  std::int16_t KeyType() const;
  void SetKeyType(std::int16_t value);
  std::uint16_t KeyLength() const;  // 0 picks the key type's default
  void SetKeyLength(std::uint16_t value);
  std::int16_t DescendingFlag() const;
  void SetDescendingFlag(std::int16_t value);
  std::int16_t CaseFlag() const;  // string keys: 0 folds A-Z to a-z
  void SetCaseFlag(std::int16_t value);
  std::int32_t FirstElement() const;
  void SetFirstElement(std::int32_t value);
  std::uint32_t LastElement() const;
  void SetLastElement(std::uint32_t value);
};

}  // namespace kinspan

#endif  // KINSPAN_STORE_RECORDS_CONTROL_BLOCK_H_
