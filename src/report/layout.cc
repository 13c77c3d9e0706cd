#include "report/layout.h"

#include <algorithm>
#include <cstdio>

#include "database/dates.h"
#include "database/names.h"
#include "database/readers.h"
#include "report/index.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

// The used part of a code field: a damaged count never sends more than
// the five bytes the field holds, nor fewer than none.
std::string CodeBytes(const std::array<std::uint8_t, 5>& codes, std::int16_t count) {
  std::size_t used = static_cast<std::size_t>(std::clamp<int>(count, 0, 5));
  return std::string(codes.begin(), codes.begin() + used);
}

void WriteScreenLines(Console& screen, std::initializer_list<std::string_view> lines) {
  for (std::string_view line : lines) {
    if (line.empty()) {
      screen.NewLine();
    } else {
      screen.WriteLine(line);
    }
  }
}

void SendPrinterLines(ReportWriter& writer, std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) bytes += PrinterLine(writer.settings.leftMargin, line);
  SendToPrinter(writer, bytes);
}

}  // namespace

std::string NameLine(const NameTexts& names) {
  std::string line = UpperCase(names.surname);
  if (!names.given3.empty()) line = names.given3 + " " + line;
  if (!names.given2.empty()) line = names.given2 + " " + line;
  if (!names.given1.empty()) {
    line = names.given1 + " " + line;
  } else {
    line = std::string(16, '_') + " " + line;
  }
  if (names.hasTitle) line += " " + names.title;
  return std::string(TrimTrailingBlanks(line));
}

std::string Centre(std::string_view text) {
  int length = static_cast<int>(text.size());
  if (length <= 1) return std::string(text);
  int blanks = std::max(0, (kScreenColumns - length) / 2);
  return std::string(static_cast<std::size_t>(blanks), ' ') + std::string(text);
}

std::string CentreTitle(std::string_view text) {
  if (text.size() >= static_cast<std::size_t>(kScreenColumns)) return std::string(text);
  return Centre(text);
}

std::string DateText(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

std::string ReportTitle(std::string_view nameLine, CalendarDate today) {
  std::string title = "Relatives of ";
  title += nameLine;
  title += "  ";
  title += DateText(today);
  return CentreTitle(title);
}

std::string RelativeText(std::string_view nameLine, const EventYears& years) {
  std::string text(nameLine);
  const std::string& begin = years.birth.empty() ? years.christening : years.birth;
  const std::string& end = years.death.empty() ? years.burial : years.death;
  if (begin.empty() && end.empty()) return text;
  text += " (";
  if (!begin.empty()) text += begin + "-";
  text += end;
  text += ")";
  return text;
}

std::string RelativeLine(std::int32_t rin, std::string_view text) {
  char number[16];
  std::snprintf(number, sizeof number, "%6d", static_cast<int>(rin));
  std::string line = number;
  line += ".  ";
  line += text;
  return line;
}

std::string SectionSummary(std::int32_t count, std::string_view title) {
  // The number-text rule: a count is never negative, so a blank leads.
  std::string text = "There are " + std::to_string(count);
  if (title.empty() || title.front() != ' ') text += " ";
  text += title;
  return text;
}

std::string FileLines(std::initializer_list<std::string_view> lines) {
  std::string bytes;
  for (std::string_view line : lines) {
    bytes += line;
    bytes += kLineEnd;
  }
  return bytes;
}

std::string PrinterLine(int leftMargin, std::string_view line) {
  std::string bytes;
  if (!line.empty() && leftMargin > 0) bytes.assign(static_cast<std::size_t>(leftMargin), ' ');
  bytes += line;
  bytes += kLineEnd;
  return bytes;
}

std::string NewPageBytes(int topMargin) {
  std::string bytes(1, kFormFeed);
  bytes += kLineEnd;
  for (int i = 1; i < topMargin; ++i) bytes += kLineEnd;
  return bytes;
}

std::string CompressOnBytes(const OutputSettings& settings) {
  if (settings.compressed == 0) return "";
  return CodeBytes(settings.compressOnCodes, settings.compressOnCount);
}

std::string CompressOffBytes(const OutputSettings& settings) {
  if (settings.compressed == 0) return "";
  return CodeBytes(settings.compressOffCodes, settings.compressOffCount);
}

std::string ReadNameLine(FileSystem& files, const std::string& databaseDir,
                         const IndividualRecord& record) {
  return NameLine(ReadNameTexts(files, databaseDir, record));
}

EventYears YearsOf(const IndividualRecord& record) {
  return EventYears{YearText(record.birthDate), YearText(record.christeningDate),
                    YearText(record.deathDate), YearText(record.burialDate)};
}

void SendToPrinter(ReportWriter& writer, std::string_view bytes) {
  if (!writer.toPrinter() || writer.failed() || !writer.printJobOpen || bytes.empty()) return;
  if (Status status = writer.printer.Write(bytes); !status.ok()) {
    writer.failure = Status::Failure("Printer: " + status.message());
  }
}

void AppendToReportFile(ReportWriter& writer, std::string_view lines) {
  if (!writer.toFile() || writer.failed()) return;
  if (Status status = writer.file.Append(lines); !status.ok()) {
    writer.failure = Status::Failure("Report file " + status.message());
  }
}

void StartNewPage(ReportWriter& writer, int& count) {
  SendToPrinter(writer, NewPageBytes(writer.settings.topMargin));
  count = writer.settings.topMargin;
}

void CountPrintedLine(ReportWriter& writer, int& count) {
  ++count;
  if (count >= writer.settings.paperHeight - writer.settings.bottomMargin) {
    StartNewPage(writer, count);
  }
}

void WriteReportTitle(ReportWriter& writer, std::string_view nameLine, CalendarDate today) {
  std::string title = ReportTitle(nameLine, today);

  writer.screen.Clear();
  writer.screen.Locate(kScreenRows, 25);
  writer.screen.Write("Hit any key to quit");
  writer.screen.Locate(1, 1);
  writer.screen.WriteLine(title);

  if (writer.toPrinter() && !writer.failed()) {
    if (Status status = writer.printer.Open(); !status.ok()) {
      writer.failure = Status::Failure("Printer: " + status.message());
    } else {
      writer.printJobOpen = true;
    }
    std::string bytes = CompressOnBytes(writer.settings);
    for (int i = 0; i < writer.settings.topMargin; ++i) bytes += kLineEnd;
    bytes += PrinterLine(writer.settings.leftMargin, title);
    SendToPrinter(writer, bytes);
    writer.settings.lineCount = static_cast<std::int16_t>(writer.settings.topMargin + 1);
  }

  AppendToReportFile(writer, FileLines({title}));
}

void WriteSectionHeading(ReportWriter& writer, std::string_view centredTitle, bool& firstLine) {
  if (!firstLine) return;
  firstLine = false;
  WriteScreenLines(writer.screen, {"", centredTitle, ""});
  if (writer.toPrinter()) {
    SendPrinterLines(writer, {"", centredTitle, ""});
    writer.settings.lineCount = static_cast<std::int16_t>(writer.settings.lineCount + 3);
  }
  AppendToReportFile(writer, FileLines({"", centredTitle, ""}));
}

void WriteSectionSummary(ReportWriter& writer, std::string_view text) {
  WriteScreenLines(writer.screen, {"", text});
  if (writer.toPrinter()) {
    SendPrinterLines(writer, {"", text});
    writer.settings.lineCount = static_cast<std::int16_t>(writer.settings.lineCount + 2);
  }
  AppendToReportFile(writer, FileLines({"", text}));
}

void WriteRelativeLine(ReportWriter& writer, std::int32_t rin, std::string_view text) {
  std::string line = RelativeLine(rin, text);
  writer.screen.WriteLine(line);
  if (writer.toPrinter()) {
    SendToPrinter(writer, PrinterLine(writer.settings.leftMargin, line));
    int count = writer.settings.lineCount;
    CountPrintedLine(writer, count);
    writer.settings.lineCount = static_cast<std::int16_t>(count);
  }
  AppendToReportFile(writer, FileLines({line}));
}

void WriteRelative(ReportWriter& writer, FileSystem& files, const std::string& databaseDir,
                   IndexEntries& index, std::int32_t rin, const IndividualRecord& record,
                   std::string_view code) {
  // One read of the names serves the report line and the index entry.
  const NameTexts names = ReadNameTexts(files, databaseDir, record);
  WriteRelativeLine(writer, rin, RelativeText(NameLine(names), YearsOf(record)));
  std::string entry = IndexName(names);
  entry += code;
  AddIndexEntry(index, entry);
}

void FinishPrinting(ReportWriter& writer) {
  if (writer.toPrinter()) SendToPrinter(writer, CompressOffBytes(writer.settings));
}

void EndPrintJob(ReportWriter& writer, bool formFeed) {
  if (!writer.printJobOpen) return;
  if (formFeed) {
    std::string bytes(1, kFormFeed);
    bytes += kLineEnd;
    SendToPrinter(writer, bytes);
  }
  writer.printJobOpen = false;
  Status status = writer.printer.Close();
  if (!status.ok() && !writer.failed()) {
    writer.failure = Status::Failure("Printer: " + status.message());
  }
}

}  // namespace kinspan
