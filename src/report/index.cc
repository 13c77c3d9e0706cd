#include "report/index.h"

#include <algorithm>
#include <span>

#include "host/fatal_error.h"
#include "report/report_writer.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

// A sort record: the index record, then the entry's number in the walk's
// order (from 1, four bytes, low byte first), which the key does not
// cover, so the lines sort as they always have and each keeps its owner.
constexpr std::size_t kSortRecordSize = kIndexRecordSize + 4;
using SortRecord = std::array<char, kSortRecordSize>;

SortRecord SortRecordOf(const IndexEntryBuffer& entry, std::uint32_t number) {
  SortRecord record{};
  std::copy(entry.begin(), entry.end(), record.begin());
  for (std::size_t k = 0; k < 4; ++k) {
    record[kIndexRecordSize + k] = static_cast<char>((number >> (8 * k)) & 0xFF);
  }
  return record;
}

std::uint32_t NumberOf(const SortRecord& record) {
  std::uint32_t number = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    number |= std::uint32_t{static_cast<std::uint8_t>(record[kIndexRecordSize + k])} << (8 * k);
  }
  return number;
}

// The owner of entry `number`, whose line is `text`.
IndexOwner OwnerOf(std::span<const IndexOwner> owners, std::uint32_t number,
                   const std::string& text) {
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

// Puts the entries into elements 1 to entries.size(), each with its number.
void LoadEntries(const IndexEntries& entries, RecordArrays& arrays, ArrayHandle handle,
                 IndexEntryBuffer& indexEntry) {
  std::int32_t n = 0;
  for (const IndexEntryBuffer& entry : entries) {
    indexEntry = entry;
    ++n;
    const SortRecord record = SortRecordOf(indexEntry, static_cast<std::uint32_t>(n));
    arrays.PutElement(handle, n, std::string_view(record.data(), record.size()));
  }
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
  std::size_t end = record.size();
  while (end > 0 && (record[end - 1] == ' ' || record[end - 1] == 0)) --end;
  return std::string(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(end));
}

void AddIndexEntry(IndexEntries& entries, std::string_view entry) {
  entries.push_back(IndexRecord(entry));
}

void WriteIndexOfNames(ReportWriter& writer, const IndexEntries& entries,
                       IndexEntryBuffer& indexEntry, ArrayControlBlock& block,
                       RecordArrays& arrays, std::span<const IndexOwner> owners) {
  if (entries.empty()) return;
  const auto total = static_cast<std::int32_t>(entries.size());

  block.SetRecordLength(static_cast<std::uint16_t>(kSortRecordSize));
  block.SetStorageKind(1);
  block.SetElementCount(static_cast<std::uint32_t>(total) + 1);
  SortRecord record = SortRecordOf(indexEntry, 0);
  const ArrayHandle handle =
      arrays.CreateArray(std::string_view(record.data(), record.size()), block);
  if (handle < 0) CannotCreate(writer.screen, handle);
  LoadEntries(entries, arrays, handle, indexEntry);

  block.SetHandle(handle);
  block.SetKeyPosition(0);  // the key starts at the first byte
  block.SetKeyType(kStringKey);
  block.SetKeyLength(static_cast<std::uint16_t>(kIndexRecordSize));
  block.SetDescendingFlag(0);
  block.SetCaseFlag(1);  // bytes compared exactly
  block.SetFirstElement(1);
  block.SetLastElement(static_cast<std::uint32_t>(total));
  if (std::int16_t result = arrays.SortArray(block); result < 0) {
    arrays.FreeArray(handle);
    CannotSort(writer.screen, result);
  }

  Emit(writer, IndexHeadingEvent{});
  for (std::int32_t n = 1; n <= total && !writer.failed(); ++n) {
    arrays.GetElement(handle, n, std::span<char>(record.data(), record.size()));
    std::copy_n(record.begin(), kIndexRecordSize, indexEntry.begin());
    std::string line = IndexLine(indexEntry);
    const IndexOwner owner = OwnerOf(owners, NumberOf(record), line);
    const std::size_t surname = std::min(owner.surnameLength, line.size());
    Emit(writer,
         IndexEntryEvent{owner.rin, MarkedText{std::move(line), 0, surname}, owner.spouse,
                         owner.also, owner.codes});
  }
  arrays.FreeArray(handle);
}

}  // namespace kinspan
