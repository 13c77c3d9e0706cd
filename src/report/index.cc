#include "report/index.h"

#include <algorithm>
#include <span>

#include "host/fatal_error.h"
#include "report/layout.h"
#include "text/numbers.h"

namespace kinspan {

namespace {

constexpr std::string_view kIndexHeading = "Index of Names";
// The heading stands at column 35.
constexpr int kIndexHeadingIndent = 34;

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

// Puts the entries into elements 1 to entries.size().
void LoadEntries(const IndexEntries& entries, RecordArrays& arrays, ArrayHandle handle,
                 IndexEntryBuffer& indexEntry) {
  std::int32_t n = 0;
  for (const IndexEntryBuffer& entry : entries) {
    indexEntry = entry;
    arrays.PutElement(handle, ++n, std::string_view(indexEntry.data(), indexEntry.size()));
  }
}

void WriteHeading(ReportWriter& writer, int& count) {
  const std::string heading = std::string(kIndexHeadingIndent, ' ') + std::string(kIndexHeading);
  writer.screen.NewLine();
  writer.screen.WriteLine(heading);
  writer.screen.NewLine();
  if (writer.toPrinter()) {
    // A new page, and the same heading as on the screen and in the file.
    StartNewPage(writer, count);
    SendToPrinter(writer, PrinterLine(writer.settings.leftMargin, "") +
                              PrinterLine(writer.settings.leftMargin, heading) +
                              PrinterLine(writer.settings.leftMargin, ""));
    count += 3;
  }
  AppendToReportFile(writer, FileLines({"", heading, ""}));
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
                       RecordArrays& arrays) {
  if (entries.empty()) return;
  const auto total = static_cast<std::int32_t>(entries.size());

  block.SetRecordLength(static_cast<std::uint16_t>(kIndexRecordSize));
  block.SetStorageKind(1);
  block.SetElementCount(static_cast<std::uint32_t>(total) + 1);
  const ArrayHandle handle =
      arrays.CreateArray(std::string_view(indexEntry.data(), indexEntry.size()), block);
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

  // The index keeps its own count of printed lines.
  int count = writer.settings.topMargin;
  WriteHeading(writer, count);
  for (std::int32_t n = 1; n <= total && !writer.failed(); ++n) {
    arrays.GetElement(handle, n, std::span<char>(indexEntry.data(), indexEntry.size()));
    const std::string line = IndexLine(indexEntry);
    writer.screen.WriteLine(line);
    if (writer.toPrinter()) {
      SendToPrinter(writer, PrinterLine(writer.settings.leftMargin, line));
      CountPrintedLine(writer, count);
    }
    AppendToReportFile(writer, FileLines({line}));
  }
  arrays.FreeArray(handle);
}

}  // namespace kinspan
