#ifndef KINSPAN_STORE_RECORDS_H_
#define KINSPAN_STORE_RECORDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "store/records_control_block.h"

namespace kinspan {

inline constexpr int kArraySlotCount = 10;
inline constexpr std::uint16_t kLargestRecord = 32768;

// The handle of slot 1 to 10: high byte the slot, low byte its two's
// complement (511, 766, ...).
ArrayHandle HandleOfSlot(int slot);
// The slot a well-formed handle names, or 0.
int SlotOfHandle(ArrayHandle handle);

// Ten slots of arrays of fixed-length records, numbered from element 0,
// each held in one block of its own. The program keeps one RecordArrays
// for its run; storage still held is given back when it goes. Every
// operation answers with a code and never prints, throws or stops:
//
//   CreateArray  the handle; -4 no free slot; -2 record length 0 or above
//                32768, element count 0, storage kind 0 or a record shorter
//                than the record length; -1 count * length beyond 32 bits,
//                storage kind negative, or no storage to be had.
//   PutElement,  0; -1 handle not well-formed; -2 element number not below
//   GetElement   the count (negative numbers count as huge; a free slot
//                has no elements) or a record buffer shorter than a record.
//   SortArray    0; -1 bad handle or free slot, or an unsuitable key; -4
//                first above last once the range is clipped to the array.
//   FreeArray    0; -1 bad handle or free slot.
//
// A failed call changes neither the arrays nor the caller's record.
class RecordArrays {
 public:
  // Starts every element as a copy of `record` (record-length bytes).
  ArrayHandle CreateArray(std::string_view record, const ArrayControlBlock& block);
  std::int16_t PutElement(ArrayHandle handle, std::int32_t element, std::string_view record);
  // Copies the element's record-length bytes to the front of `record`.
  std::int16_t GetElement(ArrayHandle handle, std::int32_t element,
                          std::span<char> record) const;
  std::int16_t SortArray(const ArrayControlBlock& block);
  // SortArray for an array of 4-byte record numbers, low byte first (see
  // SortReferences): the key is read from the records at `base`, each
  // `recordLength` bytes, that the elements name, and checked against that
  // length; only the numbers move. Also -1 when the array's records are
  // not 4 bytes. The quicksort's stack is as large as the range needs.
  std::int16_t SortReferences(const ArrayControlBlock& block, const char* base,
                              std::size_t recordLength);
  std::int16_t FreeArray(ArrayHandle handle);

  int FreeSlots() const;

  // Test hooks: make later requests for array storage, or for the sort's
  // work block, fail as they would on a host out of memory.
  void SetStorageObtainable(bool obtainable) { storageObtainable_ = obtainable; }
  void SetWorkBlockObtainable(bool obtainable) { workBlockObtainable_ = obtainable; }

 private:
  // A free slot is all zeros. The records lie back to back in one block.
  struct Slot {
    std::unique_ptr<char[]> storage;
    std::int16_t storageKind = 0;
    std::uint16_t recordLength = 0;
    std::uint32_t elementCount = 0;
    char* Element(std::uint32_t n) const {
      return storage.get() + std::size_t{n} * recordLength;
    }
  };

  std::int16_t Sort(const ArrayControlBlock& block, const char* base, std::size_t recordLength);

  std::array<Slot, kArraySlotCount> slots_{};
  bool storageObtainable_ = true;
  bool workBlockObtainable_ = true;
};

}  // namespace kinspan

#endif  // KINSPAN_STORE_RECORDS_H_
