#include "report/index.h"

#include <algorithm>
#include <memory>
#include <span>

#include "host/fatal_error.h"
#include "report/layout.h"
#include "report/work_files.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

// A sort record: the index record, then the number of its line in KS.IDX
// (from 1, four bytes, low byte first), which the key does not cover, so
// the lines sort as they always have and each keeps its owner.
constexpr std::size_t kSortRecordSize = kIndexRecordSize + 4;
using SortRecord = std::array<char, kSortRecordSize>;

SortRecord SortRecordOf(const IndexEntryBuffer& entry, std::uint32_t line) {
  SortRecord record{};
  std::copy(entry.begin(), entry.end(), record.begin());
  for (std::size_t k = 0; k < 4; ++k) {
    record[kIndexRecordSize + k] = static_cast<char>((line >> (8 * k)) & 0xFF);
  }
  return record;
}

std::uint32_t LineOf(const SortRecord& record) {
  std::uint32_t line = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    line |= std::uint32_t{static_cast<std::uint8_t>(record[kIndexRecordSize + k])} << (8 * k);
  }
  return line;
}

// The owner of line `line` of KS.IDX, whose text is `text`.
IndexOwner OwnerOf(std::span<const IndexOwner> owners, std::uint32_t line,
                   const std::string& text) {
  if (line >= 1 && line <= owners.size()) return owners[line - 1];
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

// Puts the first `entries` lines of KS.IDX into elements 1 to entries.
Status LoadEntries(FileSystem& files, const std::string& path, std::int32_t entries,
                   RecordArrays& arrays, ArrayHandle handle, IndexEntryBuffer& indexEntry) {
  std::unique_ptr<InputFile> file;
  if (Status status = files.OpenForReading(path, &file); !status.ok()) {
    return Status::Failure("Work file " + status.message());
  }
  for (std::int32_t n = 1; n <= entries; ++n) {
    std::string line;
    bool atEnd = false;
    if (Status status = file->ReadLine(&line, &atEnd); !status.ok()) {
      return Status::Failure("Work file " + status.message());
    }
    if (atEnd) {
      return Status::Failure("Work file " + path + ": " + std::to_string(n - 1) + " of " +
                             std::to_string(entries) + " index entries were found");
    }
    indexEntry = IndexRecord(line);
    const SortRecord record = SortRecordOf(indexEntry, static_cast<std::uint32_t>(n));
    arrays.PutElement(handle, n, std::string_view(record.data(), record.size()));
  }
  return Status::Ok();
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

Status AppendIndexEntry(FileSystem& files, const std::string& workDir, std::string_view entry) {
  std::string line(entry);
  line += "\r\n";
  if (Status status = files.AppendFile(workDir + kIndexFile, line); !status.ok()) {
    return Status::Failure("Work file " + status.message());
  }
  return Status::Ok();
}

Status WriteIndexOfNames(ReportWriter& writer, FileSystem& files, const std::string& workDir,
                         std::int32_t entries, IndexEntryBuffer& indexEntry,
                         ArrayControlBlock& block, RecordArrays& arrays,
                         std::span<const IndexOwner> owners) {
  if (entries < 1) return Status::Ok();

  block.SetRecordLength(static_cast<std::uint16_t>(kSortRecordSize));
  block.SetStorageKind(1);
  block.SetElementCount(static_cast<std::uint32_t>(entries) + 1);
  SortRecord record = SortRecordOf(indexEntry, 0);
  const ArrayHandle handle =
      arrays.CreateArray(std::string_view(record.data(), record.size()), block);
  if (handle < 0) CannotCreate(writer.screen, handle);

  if (Status status = LoadEntries(files, workDir + kIndexFile, entries, arrays, handle, indexEntry);
      !status.ok()) {
    arrays.FreeArray(handle);
    return status;
  }

  block.SetHandle(handle);
  block.SetKeyPosition(0);  // the key starts at the first byte
  block.SetKeyType(kStringKey);
  block.SetKeyLength(static_cast<std::uint16_t>(kIndexRecordSize));
  block.SetDescendingFlag(0);
  block.SetCaseFlag(1);  // bytes compared exactly
  block.SetFirstElement(1);
  block.SetLastElement(static_cast<std::uint32_t>(entries));
  if (std::int16_t result = arrays.SortArray(block); result < 0) {
    arrays.FreeArray(handle);
    CannotSort(writer.screen, result);
  }

  Emit(writer, IndexHeadingEvent{});
  for (std::int32_t n = 1; n <= entries && !writer.failed(); ++n) {
    arrays.GetElement(handle, n, std::span<char>(record.data(), record.size()));
    std::copy_n(record.begin(), kIndexRecordSize, indexEntry.begin());
    std::string line = IndexLine(indexEntry);
    const IndexOwner owner = OwnerOf(owners, LineOf(record), line);
    const std::size_t surname = std::min(owner.surnameLength, line.size());
    Emit(writer, IndexEntryEvent{owner.rin, MarkedText{std::move(line), 0, surname}});
  }
  arrays.FreeArray(handle);
  return Status::Ok();
}

}  // namespace kinspan
