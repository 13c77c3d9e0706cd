/*
 * Keeps up to ten arrays of fixed-length records, each in one block of memory, and sorts them in
 * place. CreateArray fills a free slot and returns a handle, which the other calls decode with
 * SlotOfHandle before they touch the slot. The handle names the slot, not the array, so after
 * FreeArray a later CreateArray can return the same value. SortArray and SortReferences meet in
 * Sort, which takes the key from ReadKey, clips the range and hands the work to the sort routines.
 */
#include "store/records.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "store/records_sort.h"

namespace kinspan {
namespace {

// Where the block puts the key, or the code that refuses it. A key that
// does not lie inside the record is only refused once the range holds
// something to compare (outsideRecord), as a sort that compares nothing
// never looked at the key.
struct KeyRequest {
  std::int16_t code = 0;
  SortKey key;
  bool outsideRecord = false;
};

KeyRequest Refused() {
  KeyRequest request;
  request.code = -1;
  return request;
}

// Key types other than string and float are treated as integers, here and in ReadKey, so 2 bytes
// are refused for floats only.
bool IsAllowedLength(std::int16_t keyType, std::size_t length) {
  if (keyType == kFloatKey) return length == 4 || length == 8;
  return length == 2 || length == 4 || length == 8;
}

KeyRequest ReadKey(const ArrayControlBlock& block, std::size_t recordLength) {
  KeyRequest request;
  std::int16_t position = block.KeyPosition();
  if (position < 0) return Refused();
  // Positions count from 1, and 0 also means the first byte: 0 and 1 both give offset 0, 5 gives
  // offset 4.
  std::size_t offset = position == 0 ? 0 : static_cast<std::size_t>(position) - 1;
  std::size_t length = block.KeyLength();
  std::int16_t keyType = block.KeyType();
  if (keyType == kStringKey) {
    if (length == 0) {
      // A string key of length 0 runs to the end of the record: position 5 in a 20-byte record
      // gives offset 4 and length 16. The check must come before the subtraction, which is
      // unsigned and would wrap.
      if (offset >= recordLength) return Refused();
      length = recordLength - offset;
    }
    request.key.kind = block.CaseFlag() != 0 ? SortKeyKind::ExactString : SortKeyKind::FoldedString;
  } else {
    // A number of length 0 takes the whole record's length, so it passes only when the record is
    // itself of an allowed size.
    if (length == 0) length = recordLength;
    if (!IsAllowedLength(keyType, length)) return Refused();
    request.key.kind = keyType == kFloatKey ? SortKeyKind::Float : SortKeyKind::Integer;
  }
  request.key.offset = offset;
  request.key.length = length;
  request.key.descending = block.DescendingFlag() != 0;
  request.outsideRecord = offset + length > recordLength;
  return request;
}

}  // namespace

ArrayHandle HandleOfSlot(int slot) { return static_cast<ArrayHandle>(slot * 256 + (256 - slot)); }

int SlotOfHandle(ArrayHandle handle) {
  // Taken as unsigned so that a negative handle cannot yield a negative slot. 511 is 0x01FF: slot
  // 1, and its low byte 255 equals 256 - 1.
  auto bits = static_cast<std::uint16_t>(handle);
  int slot = bits >> 8;
  if (slot < 1 || slot > kArraySlotCount || (bits & 0xFF) != 256 - slot) return 0;
  return slot;
}

ArrayHandle RecordArrays::CreateArray(std::string_view record, const ArrayControlBlock& block) {
  // The lowest free slot is taken. This comes before the block is checked, so with all slots in
  // use the answer is -4 even for a bad block.
  auto free = std::find_if(slots_.begin(), slots_.end(),
                           [](const Slot& slot) { return slot.storageKind == 0; });
  if (free == slots_.end()) return -4;
  std::uint32_t recordLength = block.RecordLength();
  std::uint32_t count = block.ElementCount();
  // A length or count of 0 would make an array that cannot hold a record.
  if (recordLength == 0 || recordLength > kLargestRecord || count == 0) return -2;
  // Multiplied in 64 bits because 32 could wrap: 131072 elements of 32768 bytes make 4294967296,
  // which would become 0 and pass the limit.
  std::uint64_t bytes = std::uint64_t{count} * recordLength;
  if (bytes > UINT32_MAX) return -1;
  if (block.StorageKind() == 0) return -2;
  if (block.StorageKind() < 0) return -1;  // expanded memory: never present
  if (record.size() < recordLength) return -2;

  std::unique_ptr<char[]> storage;
  if (storageObtainable_) storage.reset(new (std::nothrow) char[bytes]);
  if (!storage) return -1;
  // Every element starts as the caller's record: copy it once, then keep
  // doubling the filled part.
  std::memcpy(storage.get(), record.data(), recordLength);
  for (std::uint64_t filled = recordLength; filled < bytes;) {
    // With 10-byte records and 5 elements the filled part grows 10, 20, 40, and the last piece is
    // cut to 10. A piece is never longer than the filled part, so source and target do not
    // overlap, as memcpy requires.
    std::uint64_t piece = std::min(filled, bytes - filled);
    std::memcpy(storage.get() + filled, storage.get(), piece);
    filled += piece;
  }
  // The slot is written only once nothing can fail any more, so a refused call leaves it free.
  free->storage = std::move(storage);
  free->storageKind = 1;
  free->recordLength = static_cast<std::uint16_t>(recordLength);
  free->elementCount = count;
  return HandleOfSlot(static_cast<int>(free - slots_.begin()) + 1);
}

std::int16_t RecordArrays::PutElement(ArrayHandle handle, std::int32_t element,
                                      std::string_view record) {
  int slot = SlotOfHandle(handle);
  if (slot == 0) return -1;
  Slot& target = slots_[slot - 1];
  // As unsigned, -1 becomes 4294967295, which is not below any count. A free slot has count 0 and
  // refuses every number, so it needs no test of its own.
  auto n = static_cast<std::uint32_t>(element);
  if (n >= target.elementCount || record.size() < target.recordLength) return -2;
  std::memcpy(target.Element(n), record.data(), target.recordLength);
  return 0;
}

std::int16_t RecordArrays::GetElement(ArrayHandle handle, std::int32_t element,
                                      std::span<char> record) const {
  int slot = SlotOfHandle(handle);
  if (slot == 0) return -1;
  const Slot& source = slots_[slot - 1];
  auto n = static_cast<std::uint32_t>(element);
  if (n >= source.elementCount || record.size() < source.recordLength) return -2;
  std::memcpy(record.data(), source.Element(n), source.recordLength);
  return 0;
}

std::int16_t RecordArrays::SortArray(const ArrayControlBlock& block) {
  return Sort(block, nullptr, 0);
}

std::int16_t RecordArrays::SortReferences(const ArrayControlBlock& block, const char* base,
                                          std::size_t recordLength) {
  return Sort(block, base, recordLength);
}

std::int16_t RecordArrays::Sort(const ArrayControlBlock& block, const char* base,
                                std::size_t recordLength) {
  int slot = SlotOfHandle(block.Handle());
  if (slot == 0 || slots_[slot - 1].storageKind == 0) return -1;
  const Slot& array = slots_[slot - 1];
  const bool references = base != nullptr;
  if (references && array.recordLength != kReferenceSize) return -1;

  // For references the key lies in the records at base, so it is measured against their length and
  // not the 4 bytes of an element.
  KeyRequest request = ReadKey(block, references ? recordLength : array.recordLength);
  if (request.code != 0) return request.code;

  std::uint32_t first = static_cast<std::uint32_t>(std::max(block.FirstElement(), 0));
  // The subtraction cannot wrap, as CreateArray refuses a count of 0. With 5 elements, a range of
  // -3 to 99 becomes 0 to 4, while a first element of 7 stays above 4 and gives -4.
  std::uint32_t last = std::min(block.LastElement(), array.elementCount - 1);
  if (first > last) return -4;
  // Must stay ahead of the outsideRecord test: a single element needs no comparison and succeeds
  // even with such a key.
  if (first == last) return 0;
  if (request.outsideRecord) return -1;

  // The quicksort's stack has a block of its own; without it the comb sort,
  // which needs no memory, does the whole job. An array of references is
  // not held to the 64 KB a block of records may take.
  std::uint32_t entries = QuickSortStackEntries(last - first);
  std::unique_ptr<std::uint32_t[]> stack;
  if ((references || entries < kQuickSortStackLimit) && workBlockObtainable_) {
    stack.reset(new (std::nothrow) std::uint32_t[entries]);
  }
  // Stays empty when no stack was obtained, which is how the sort routines learn to do without
  // one.
  std::span<std::uint32_t> stackSpan;
  if (stack) stackSpan = std::span<std::uint32_t>(stack.get(), entries);
  if (references) {
    kinspan::SortReferences(base, recordLength, array.storage.get(), first, last, request.key,
                            stackSpan);
  } else {
    SortRecords({array.storage.get(), array.recordLength}, first, last, request.key, stackSpan);
  }
  return 0;
}

std::int16_t RecordArrays::FreeArray(ArrayHandle handle) {
  int slot = SlotOfHandle(handle);
  if (slot == 0 || !slots_[slot - 1].storage || slots_[slot - 1].storageKind == 0) return -1;
  // Assigning an empty slot releases the block through its unique_ptr and zeroes the storage kind,
  // the mark by which CreateArray finds free slots.
  slots_[slot - 1] = Slot{};
  return 0;
}

int RecordArrays::FreeSlots() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                        [](const Slot& slot) { return slot.storageKind == 0; }));
}

}  // namespace kinspan
