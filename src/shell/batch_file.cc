/*
 * Turns a batch file into numbered lines: ReadBatchFile skips blank lines and hands each other
 * line to ParseBatchLine, which keeps either a number with its spelling or the whole text.
 */
#include "shell/batch_file.h"

#include <memory>

#include "text/numbers.h"

namespace kinspan {

namespace {

constexpr std::int64_t kHeld = 1'000'000'000'000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

BatchLine ParseBatchLine(int number, std::string_view line) {
  BatchLine parsed;
  parsed.number = number;
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  // Lenient, signed, saturating: whatever follows the digits is ignored.
  const NumberScan scan = ScanWholeNumber(line.substr(i), NumberSign::Allowed, kHeld);
  parsed.hasNumber = scan.found();
  if (parsed.hasNumber) {
    parsed.value = scan.value();
    // For "  -7 Smith" the value is -7 and this is "-7"; the blanks and the name are dropped.
    parsed.typed = std::string(line.substr(i, scan.length));
  } else {
    parsed.text = std::string(line);
  }
  return parsed;
}

Status ReadBatchFile(FileSystem& files, const std::string& path, std::vector<BatchLine>* lines) {
  lines->clear();
  std::unique_ptr<InputFile> file;
  if (Status status = files.OpenForReading(path, &file); !status.ok()) return status;
  std::string line;
  for (int number = 1;; ++number) {
    bool atEnd = false;
    if (Status status = file->ReadLine(&line, &atEnd); !status.ok()) {
      lines->clear();
      return status;
    }
    if (atEnd) return Status::Ok();
    // Skipped after counting, so the numbers still agree with the file.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    // Tested before adding: the millionth line is kept, and one more fails the whole batch and
    // leaves the list empty.
    if (lines->size() == kMaxBatchLines) {
      lines->clear();
      return Status::Failure(path + ": more than " + std::to_string(kMaxBatchLines) + " lines");
    }
    lines->push_back(ParseBatchLine(number, line));
  }
}

}  // namespace kinspan
