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
    arrays.PutElement(handle, n, std::string_view(indexEntry.data(), indexEntry.size()));
  }
  return Status::Ok();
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

Status AppendIndexEntry(FileSystem& files, const std::string& workDir, std::string_view entry) {
  std::string line(entry);
  line += kLineEnd;
  if (Status status = files.AppendFile(workDir + kIndexFile, line); !status.ok()) {
    return Status::Failure("Work file " + status.message());
  }
  return Status::Ok();
}

Status WriteIndexOfNames(ReportWriter& writer, FileSystem& files, const std::string& workDir,
                         std::int32_t entries, IndexEntryBuffer& indexEntry,
                         ArrayControlBlock& block, RecordArrays& arrays) {
  if (entries < 1) return Status::Ok();

  block.SetRecordLength(static_cast<std::uint16_t>(kIndexRecordSize));
  block.SetStorageKind(1);
  block.SetElementCount(static_cast<std::uint32_t>(entries) + 1);
  const ArrayHandle handle =
      arrays.CreateArray(std::string_view(indexEntry.data(), indexEntry.size()), block);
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

  // The index keeps its own count of printed lines.
  int count = writer.settings.topMargin;
  WriteHeading(writer, count);
  for (std::int32_t n = 1; n <= entries && !writer.failed(); ++n) {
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
  return Status::Ok();
}

}  // namespace kinspan
