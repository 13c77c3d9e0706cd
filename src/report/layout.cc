#include "report/layout.h"

#include <cstdio>

#include "database/dates.h"
#include "database/names.h"
#include "database/readers.h"
#include "report/code_key.h"
#include "report/index.h"
#include "report/privacy.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

// Where the surname stands in a name line built from `names`.
std::size_t SurnameColumn(const NameTexts& names) {
  std::size_t column = names.given1.empty() ? 17 : names.given1.size() + 1;
  for (const std::string* given : {&names.given2, &names.given3}) {
    if (!given->empty()) column += given->size() + 1;
  }
  return column;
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

MarkedText MarkedNameLine(const NameTexts& names) {
  MarkedText line{NameLine(names), SurnameColumn(names), names.surname.size()};
  if (line.surnameBegin > line.text.size()) line.surnameBegin = line.text.size();
  line.surnameLength = std::min(line.surnameLength, line.text.size() - line.surnameBegin);
  return line;
}

std::string DateText(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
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

MarkedText RelativeText(const MarkedText& nameLine, const EventYears& years) {
  return MarkedText{RelativeText(nameLine.text, years), nameLine.surnameBegin,
                    nameLine.surnameLength};
}

std::string SectionSummary(std::int32_t count, std::string_view title) {
  // The number-text rule: a count is never negative, so a blank leads.
  std::string text = "There are " + std::to_string(count);
  if (title.empty() || title.front() != ' ') text += " ";
  text += title;
  return text;
}

std::string ReadNameLine(FileSystem& files, const std::string& databaseDir,
                         const IndividualRecord& record) {
  return NameLine(ReadNameTexts(files, databaseDir, record));
}

EventYears YearsOf(const IndividualRecord& record) {
  return EventYears{YearText(record.birthDate), YearText(record.christeningDate),
                    YearText(record.deathDate), YearText(record.burialDate)};
}

ShownPerson ShowPerson(const NameTexts& names, const IndividualRecord& record, std::int32_t rin,
                       const LivingTable* living) {
  if (living != nullptr && living->IsLiving(rin)) return {LivingNames(names), {}};
  return {names, YearsOf(record)};
}

void WriteReportTitle(ReportWriter& writer, std::int32_t rin, const MarkedText& nameLine,
                      CalendarDate today) {
  Emit(writer, TitleEvent{rin, nameLine, DateText(today)});
}

void WriteSectionHeading(ReportWriter& writer, std::string_view title, bool& firstLine,
                         std::string_view side) {
  if (!firstLine) return;
  firstLine = false;
  Emit(writer, SectionHeadingEvent{std::string(title), std::string(side)});
}

void WriteSectionSummary(ReportWriter& writer, std::string_view text) {
  Emit(writer, SectionSummaryEvent{std::string(text)});
}

void WriteRelativeLine(ReportWriter& writer, std::int32_t rin, const MarkedText& text,
                       std::string words) {
  Emit(writer, RelativeEvent{rin, text, false, std::move(words)});
}

void WriteRelative(ReportWriter& writer, FileSystem& files, const std::string& databaseDir,
                   IndexEntries& index, std::int32_t rin, const IndividualRecord& record,
                   std::string_view code, const LivingTable* living, IndexOwner* owner) {
  // One read of the names serves the report line and the index entry.
  const ShownPerson shown =
      ShowPerson(ReadNameTexts(files, databaseDir, record), record, rin, living);
  WriteRelativeLine(writer, rin, RelativeText(MarkedNameLine(shown.names), shown.years),
                    RelativeWords(code, record.sex));
  *owner = IndexOwner{rin, shown.names.surname.size()};
  owner->codes.push_back(CodeWordsFor(code));
  std::string entry = IndexName(shown.names);
  entry += code;
  AddIndexEntry(index, entry);
}

std::string WriteSpouse(ReportWriter& writer, FileSystem& files, const std::string& databaseDir,
                        std::int32_t rin, const IndividualRecord& record,
                        const LivingTable* living, std::string words,
                        std::size_t* surnameLength) {
  const ShownPerson shown =
      ShowPerson(ReadNameTexts(files, databaseDir, record), record, rin, living);
  Emit(writer, RelativeEvent{rin, RelativeText(MarkedNameLine(shown.names), shown.years), true,
                             std::move(words)});
  *surnameLength = shown.names.surname.size();
  return IndexName(shown.names);
}

void FinishPrinting(ReportWriter& writer) { Emit(writer, SectionsEndEvent{}); }

void EndReport(ReportWriter& writer, bool abandoned, std::vector<CodeWords> key) {
  Emit(writer, ReportEndEvent{abandoned, writer.lines, std::move(key)});
}

}  // namespace kinspan
