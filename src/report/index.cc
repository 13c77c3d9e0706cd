/*
 * Pads or cuts entry lines to fixed records and emits them in sorted order, each with its owner.
 * WriteIndexOfNames fills an array with entry numbers, sorts it against the caller's records, then
 * reads it back to find each record and owner. `entries` and `owners` are tied by position alone,
 * so both must be filled in the same order. The control block carries the layout into the array's
 * creation, then its handle, key and range into the sort, so those steps keep their order.
 */
#include "report/index.h"

#include <algorithm>
#include <span>

#include "host/fatal_error.h"
#include "report/report_writer.h"
#include "store/records_sort.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

// The index sorts 4-byte numbers of its entries (from 0, low byte first),
// not the entries: the sort compares the entries they name and moves the
// numbers, so the lines come out as a sort of the entries would give them
// and each number still names its owner.
std::array<char, kReferenceSize> NumberRecord(std::uint32_t number) {
  std::array<char, kReferenceSize> record{};
  for (std::size_t k = 0; k < kReferenceSize; ++k) {
    // Each turn takes the next higher byte: 258 (0x102) becomes the bytes 2, 1, 0, 0.
    record[k] = static_cast<char>((number >> (8 * k)) & 0xFF);
  }
  return record;
}

std::uint32_t NumberOf(const std::array<char, kReferenceSize>& record) {
  std::uint32_t number = 0;
  for (std::size_t k = 0; k < kReferenceSize; ++k) {
    // Going through uint8_t keeps a byte of 0x80 or more from counting as negative where char is
    // signed: 200 comes back as 200, not 0xFFFFFFC8.
    number |= std::uint32_t{static_cast<std::uint8_t>(record[k])} << (8 * k);
  }
  return number;
}

// The owner of entry `number`, whose line is `text`.
IndexOwner OwnerOf(std::span<const IndexOwner> owners, std::uint32_t number,
                   const std::string& text) {
  // `number` counts from 1 here, so 0 and numbers past the end find no owner. The result is a
  // copy, which the caller may move from.
  if (number >= 1 && number <= owners.size()) return owners[number - 1];
  const std::size_t comma = text.find(',');
  return IndexOwner{0, comma == std::string::npos ? 0 : comma};
}

[[noreturn]] void CannotCreate(Console& screen, std::int16_t result) {
  const std::string first = "An error occurred while creating the array for names.";
  const std::string second = "Error was" + NumberText(result);
  screen.Clear();
  screen.WriteLine(first);
  screen.WriteLine(second);
  throw FatalError(first + "\n" + second);
}

[[noreturn]] void CannotSort(Console& screen, std::int16_t result) {
  std::string message = result == -1   ? "Array unsuitable for sorting."
                        : result == -4 ? "Arrary bounds error."
                                       : "Unidentified error in sorting.";
  screen.Clear();
  screen.WriteLine(message);
  screen.NewLine();
  screen.WriteLine("Hit any key to continue.");
  screen.WaitKey();
  throw FatalError(message);
}

// Puts the numbers of the entries into elements 1 to entries.size().
void LoadNumbers(std::size_t count, RecordArrays& arrays, ArrayHandle handle) {
  for (std::size_t n = 0; n < count; ++n) {
    const auto record = NumberRecord(static_cast<std::uint32_t>(n));
    arrays.PutElement(handle, static_cast<std::int32_t>(n + 1),
                      std::string_view(record.data(), record.size()));
  }
}

// The line an index record prints as (see IndexLine), into *line.
void AssignIndexLine(const IndexEntryBuffer& record, std::string* line) {
  // Stops at the first other byte from the end, so blanks inside the entry stay; a record of
  // blanks alone gives an empty line.
  std::size_t end = record.size();
  while (end > 0 && (record[end - 1] == ' ' || record[end - 1] == 0)) --end;
  line->assign(record.data(), end);
}

}  // namespace

IndexEntryBuffer IndexRecord(std::string_view entry) {
  IndexEntryBuffer record;
  record.fill(' ');
  std::copy_n(entry.begin(), std::min(entry.size(), kIndexRecordSize - 1), record.begin());
  record[kIndexRecordSize - 1] = 0;
  return record;
}

std::string IndexLine(const IndexEntryBuffer& record) {
  std::string line;
  AssignIndexLine(record, &line);
  return line;
}

void AddIndexEntry(IndexEntries& entries, std::string_view entry) {
  entries.push_back(IndexRecord(entry));
}

void WriteIndexOfNames(ReportWriter& writer, const IndexEntries& entries,
                       IndexEntryBuffer& indexEntry, ArrayControlBlock& block,
                       RecordArrays& arrays, std::span<const IndexOwner> owners) {
  if (entries.empty() || writer.silent()) return;
  const auto total = static_cast<std::int32_t>(entries.size());

  block.SetRecordLength(static_cast<std::uint16_t>(kReferenceSize));
  block.SetStorageKind(1);
  // The numbers go into elements 1 to total, so three entries ask for a count of 4.
  block.SetElementCount(static_cast<std::uint32_t>(total) + 1);
  std::array<char, kReferenceSize> record = NumberRecord(0);
  const ArrayHandle handle =
      arrays.CreateArray(std::string_view(record.data(), record.size()), block);
  if (handle < 0) CannotCreate(writer.screen, handle);
  LoadNumbers(entries.size(), arrays, handle);

  block.SetHandle(handle);
  block.SetKeyPosition(0);  // the key starts at the first byte
  block.SetKeyType(kStringKey);
  block.SetKeyLength(static_cast<std::uint16_t>(kIndexRecordSize));
  block.SetDescendingFlag(0);
  block.SetCaseFlag(1);  // bytes compared exactly
  block.SetFirstElement(1);
  block.SetLastElement(static_cast<std::uint32_t>(total));
  // The key lies in the entries, not in the array, so its length is 80 although an element has 4
  // bytes. The sort gets the first entry's address and the 80-byte step to the next, which relies
  // on the vector holding its records side by side and on `entries` not being empty.
  if (std::int16_t result = arrays.SortReferences(block, entries.front().data(), kIndexRecordSize);
      result < 0) {
    // Freed first, because CannotSort leaves by an exception.
    arrays.FreeArray(handle);
    CannotSort(writer.screen, result);
  }

  Emit(writer, IndexHeadingEvent{});
  auto& line = std::get<IndexEntryEvent>(writer.indexLine);
  for (std::int32_t n = 1; n <= total && !writer.failed(); ++n) {
    arrays.GetElement(handle, n, std::span<char>(record.data(), record.size()));
    const std::uint32_t number = NumberOf(record);
    // The stored number counts from 0 and OwnerOf from 1: a 1 in the first element puts entries[1]
    // first, with owners[1].
    indexEntry = entries[number];
    AssignIndexLine(indexEntry, &line.line.text);
    IndexOwner owner = OwnerOf(owners, number + 1, line.line.text);
    line.rin = owner.rin;
    line.line.surnameBegin = 0;
    // A cut entry can be shorter than its owner's surname: a surname of 90 letters is limited to
    // the 79 bytes left.
    line.line.surnameLength = std::min(owner.surnameLength, line.line.text.size());
    line.spouse = owner.spouse;
    line.also = std::move(owner.also);
    line.codes = std::move(owner.codes);
    Emit(writer, writer.indexLine);
  }
  arrays.FreeArray(handle);
}

}  // namespace kinspan
