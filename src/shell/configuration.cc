/*
 * Turns the printer settings into the text of KINSPN.CFG and back, and moves that text to and from
 * disk. A value is known only by its line: 1 is the compressed flag, 2 and 3 the count and codes
 * for switching on, 4 and 5 those for switching off, 6 to 11 the sizes. FormatConfiguration and
 * ParseConfiguration must therefore keep the same order. Parsing takes each line by itself, so one
 * bad line does not spoil the others.
 */
#include "shell/configuration.h"

#include <optional>
#include <vector>

#include "text/numbers.h"

namespace kinspan {

namespace {

constexpr char kTemporaryFileName[] = "KINSPN.$$$";
// Also the length of the code arrays, which the loops below index up to this limit.
constexpr int kMaxCodes = 5;

// The views point into `text`, which must outlive them. A final line end adds no empty line:
// "N\r\n" gives one line, "N\r\n\r\nX" gives three.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// A whole number in the int16 range with blanks around it; nothing for
// any other text.
std::optional<std::int16_t> ParseStrictInt16(std::string_view line) {
  // The range is tested while the value is still 64 bits wide, so 70000 is refused instead of
  // becoming 4464 in the cast.
  std::optional<std::int64_t> value = ParseStrictSigned(line, -32768, 32767);
  if (!value) return std::nullopt;
  return static_cast<std::int16_t>(*value);
}

// The value of a code's three characters, read leniently with every
// blank left out ("1 2" is 12); three blanks give 0.
int ParseCodeDigits(std::string_view digits) {
  std::string packed;
  for (char c : digits) {
    if (c != ' ') packed.push_back(c);
  }
  return ReadLenientUnsignedSaturating(packed);
}

void ParseCount(std::string_view line, std::int16_t* count) {
  std::optional<std::int16_t> value = ParseStrictInt16(line);
  if (value && *value >= 0 && *value <= kMaxCodes) *count = *value;
}

// Code k needs 4k characters, its digits starting at offset 4k-3: the second needs 8, with digits
// at 5 to 7. The count plays no part here.
void ParseCodes(std::string_view line, std::array<std::uint8_t, 5>* codes) {
  for (int k = 1; k <= kMaxCodes; ++k) {
    if (line.size() < 4 * static_cast<std::size_t>(k)) break;
    int value = ParseCodeDigits(line.substr(4 * k - 3, 3));
    // 300 fits in three digits but not in a byte; that code keeps its old value and the next is
    // still read.
    if (value <= 255) (*codes)[k - 1] = static_cast<std::uint8_t>(value);
  }
}

// Margins and paper sizes: the settings screen only ever gives 0 to 999,
// so a negative value is damage, not a setting.
void ParseSize(std::string_view line, std::int16_t* size) {
  std::optional<std::int16_t> value = ParseStrictInt16(line);
  if (value && *value >= 0) *size = *value;
}

}  // namespace

// Codes past `count` are written as blanks, whatever the array holds. A byte has at most three
// digits, so the padding length cannot go below zero: 7 becomes \007.
std::string CodesLine(const std::array<std::uint8_t, 5>& codes, int count) {
  std::string line;
  for (int k = 0; k < kMaxCodes; ++k) {
    if (k < count) {
      std::string digits = std::to_string(codes[k]);
      line += "\\" + std::string(3 - digits.size(), '0') + digits;
    } else {
      line += "\\   ";
    }
  }
  return line;
}

std::string FormatConfiguration(const OutputSettings& settings) {
  const std::int16_t sizes[] = {settings.topMargin,   settings.bottomMargin, settings.leftMargin,
                                settings.rightMargin, settings.paperHeight,  settings.paperWidth};
  std::string text = settings.compressed != 0 ? "C" : "N";
  text += "\r\n" + NumberText(settings.compressOnCount) + "\r\n";
  text += CodesLine(settings.compressOnCodes, settings.compressOnCount) + "\r\n";
  text += NumberText(settings.compressOffCount) + "\r\n";
  text += CodesLine(settings.compressOffCodes, settings.compressOffCount) + "\r\n";
  for (std::int16_t size : sizes) text += NumberText(size) + "\r\n";
  return text;
}

void ParseConfiguration(std::string_view text, OutputSettings* settings) {
  std::vector<std::string_view> lines = SplitLines(text);
  // Counts from 1, so 0 must not be asked for. A line past the end gives nothing, which is how a
  // short file keeps the remaining settings.
  auto line = [&](std::size_t number) -> std::optional<std::string_view> {
    if (number > lines.size()) return std::nullopt;
    return lines[number - 1];
  };
  if (auto first = line(1)) {
    // The whole line must be the one letter; "c" or "C " changes nothing.
    if (*first == "C") settings->compressed = -1;
    if (*first == "N") settings->compressed = 0;
  }
  if (auto l = line(2)) ParseCount(*l, &settings->compressOnCount);
  if (auto l = line(3)) ParseCodes(*l, &settings->compressOnCodes);
  if (auto l = line(4)) ParseCount(*l, &settings->compressOffCount);
  if (auto l = line(5)) ParseCodes(*l, &settings->compressOffCodes);
  std::int16_t* sizes[] = {&settings->topMargin,   &settings->bottomMargin, &settings->leftMargin,
                           &settings->rightMargin, &settings->paperHeight,  &settings->paperWidth};
  for (std::size_t i = 0; i < 6; ++i) {
    if (auto l = line(6 + i)) ParseSize(*l, sizes[i]);
  }
}

Status LoadConfiguration(FileSystem& files, const std::string& directory,
                         OutputSettings* settings) {
  std::string text;
  // Returns before `settings` is touched.
  if (Status status = files.ReadFile(directory + kConfigurationFileName, &text); !status.ok()) {
    return status;
  }
  ParseConfiguration(text, settings);
  return Status::Ok();
}

Status SaveConfiguration(FileSystem& files, const std::string& directory,
                         const OutputSettings& settings) {
  std::string temporary = directory + kTemporaryFileName;
  std::unique_ptr<OutputFile> file;
  Status status = files.OpenForWriting(temporary, &file);
  if (status.ok()) status = file->Write(FormatConfiguration(settings));
  // Closed even after a failed write, and before the rename. A failing close also fails the save,
  // but does not hide an earlier reason.
  if (file) {
    Status closed = file->Close();
    if (status.ok()) status = closed;
  }
  if (status.ok()) status = files.Rename(temporary, directory + kConfigurationFileName);
  if (status.ok()) return status;
  // The reason to show is the first failure's, not that of the cleaning up.
  if (files.Stat(temporary) == EntryKind::File) (void)files.Remove(temporary);
  return Status::Failure(std::string(kConfigurationFileName) + " not saved: " + status.message());
}

}  // namespace kinspan
