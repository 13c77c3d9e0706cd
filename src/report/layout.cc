/*
 * Builds the texts of a report (name lines, years of life, section headings and summaries) and
 * passes them to the writer as events through Emit. A name line carries the position and length of
 * its surname, so text may be added behind it but not before it. Persons whom the living table
 * marks as living get the names from LivingNames and no years, in the report line and in the index
 * name alike. WriteRelative also files an index entry, while WriteSpouse hands its index name back
 * to the caller.
 */
#include "report/layout.h"

#include <cstdio>

#include "database/dates.h"
#include "database/names.h"
#include "report/code_key.h"
#include "report/index.h"
#include "report/privacy.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

// Where the surname stands in a name line built from `names`.
std::size_t SurnameColumn(const NameTexts& names) {
  // Must agree with AppendNameLine: 17 is the sixteen underscores plus one blank. Given names
  // "Ann" and "May" put the surname at 4 + 4 = 8, counted from zero.
  std::size_t column = names.given1.empty() ? 17 : names.given1.size() + 1;
  for (const std::string* given : {&names.given2, &names.given3}) {
    if (!given->empty()) column += given->size() + 1;
  }
  return column;
}

}  // namespace

// Appends the name line: the given names (or sixteen underscores for no
// first one), the surname in capitals and the title, no blank at the end.
void AppendNameLine(const NameTexts& names, std::string* line) {
  // The line may already hold text; remembering where this name starts keeps the trimming below
  // from touching what came before.
  const std::size_t start = line->size();
  if (names.given1.empty()) {
    line->append(16, '_');
  } else {
    line->append(names.given1);
  }
  line->push_back(' ');
  for (const std::string* given : {&names.given2, &names.given3}) {
    if (!given->empty()) line->append(*given).push_back(' ');
  }
  for (char c : names.surname) line->push_back(AsciiUpper(c));
  if (names.hasTitle) line->append(" ").append(names.title);
  line->resize(start + TrimTrailingBlanks(std::string_view(*line).substr(start)).size());
}

std::string NameLine(const NameTexts& names) {
  std::string line;
  AppendNameLine(names, &line);
  return line;
}

MarkedText MarkedNameLine(const NameTexts& names) {
  MarkedText line;
  FormatMarkedNameLine(names, &line);
  return line;
}

// Replaces the text in `line` but reuses its string, so a caller can pass the same object for line
// after line.
void FormatMarkedNameLine(const NameTexts& names, MarkedText* line) {
  line->text.clear();
  AppendNameLine(names, &line->text);
  // With no surname and no title the trailing blank is trimmed away, so the computed column can
  // lie one past the end: "Ann" gives column 4 but size 3. The clamp keeps the subtraction below
  // from wrapping around.
  line->surnameBegin = std::min(SurnameColumn(names), line->text.size());
  line->surnameLength = std::min(names.surname.size(), line->text.size() - line->surnameBegin);
}

std::string DateText(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

std::string RelativeText(std::string_view nameLine, const EventYears& years) {
  std::string text(nameLine);
  AppendYearsOfLife(years, &text);
  return text;
}

// Christening stands in for a missing birth year and burial for a missing death year. The results
// look like " (1820-1890)", " (1820-)" with no end year, and " (1890)" with no begin year; with
// neither, nothing is appended.
void AppendYearsOfLife(const EventYears& years, std::string* text) {
  const std::string& begin = years.birth.empty() ? years.christening : years.birth;
  const std::string& end = years.death.empty() ? years.burial : years.death;
  if (begin.empty() && end.empty()) return;
  *text += " (";
  if (!begin.empty()) text->append(begin).push_back('-');
  *text += end;
  *text += ")";
}

// The years go behind the name, so the surname marks carry over unchanged.
MarkedText RelativeText(const MarkedText& nameLine, const EventYears& years) {
  return MarkedText{RelativeText(nameLine.text, years), nameLine.surnameBegin,
                    nameLine.surnameLength};
}

std::string SectionSummary(std::int32_t count, std::string_view title) {
  // The number-text rule: a count is never negative, so a blank leads.
  std::string text = "There are " + std::to_string(count);
  // A title that brings its own leading blank doesn't get a second one.
  if (title.empty() || title.front() != ' ') text += " ";
  text += title;
  return text;
}

std::string ReadNameLine(const FamilyForm& form, const IndividualRecord& record) {
  return NameLine(ReadNameTexts(form, record));
}

EventYears YearsOf(const IndividualRecord& record) {
  return EventYears{YearText(record.birthDate), YearText(record.christeningDate),
                    YearText(record.deathDate), YearText(record.burialDate)};
}

// A null `living` table hides nobody.
ShownPerson ShowPerson(const NameTexts& names, const IndividualRecord& record, std::int32_t rin,
                       const LivingTable* living) {
  if (living != nullptr && living->IsLiving(rin)) return {LivingNames(names), {}};
  return {names, YearsOf(record)};
}

void WriteReportTitle(ReportWriter& writer, std::int32_t rin, const MarkedText& nameLine,
                      CalendarDate today) {
  Emit(writer, TitleEvent{rin, nameLine, DateText(today)});
}

// `firstLine` is the caller's flag: the first call emits the heading and clears it, and later
// calls do nothing until the caller sets it again.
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
  Emit(writer,
       RelativeEvent{
           .rin = rin, .text = text, .words = std::move(words), .rinWidth = writer.rinWidth});
}

// `owner` is filled even for a silent writer, but then its surname length stays 0 and neither an
// event nor an index entry is made.
void WriteRelative(ReportWriter& writer, const FamilyForm& form, IndexEntries& index,
                   std::int32_t rin, const IndividualRecord& record, std::string_view code,
                   const LivingTable* living, IndexOwner* owner) {
  *owner = IndexOwner{rin, 0};
  owner->codes.push_back(CodeWordsFor(code));
  if (writer.silent()) return;
  // One read of the names serves the report line and the index entry; the
  // writer's buffers keep their storage from line to line.
  NameTexts& names = writer.names;
  ReadNameTexts(form, record, &names);
  const bool hidden = living != nullptr && living->IsLiving(rin);
  if (hidden) names = LivingNames(names);
  // The variant must already hold a RelativeEvent, or std::get throws. Fields not assigned below
  // keep their earlier values.
  auto& relative = std::get<RelativeEvent>(writer.relative);
  relative.rin = rin;
  relative.rinWidth = writer.rinWidth;
  FormatMarkedNameLine(names, &relative.text);
  if (!hidden) AppendYearsOfLife(YearsOf(record), &relative.text.text);
  relative.words = RelativeWords(code, record.sex);
  Emit(writer, writer.relative);
  // Taken after the names may have been replaced, so the length fits the surname that is shown and
  // indexed, not the one in the record.
  owner->surnameLength = names.surname.size();
  writer.indexEntry.clear();
  AppendIndexName(names, &writer.indexEntry);
  writer.indexEntry += code;
  AddIndexEntry(index, writer.indexEntry);
}

// Sets `surnameLength` from the names as shown, matching the returned index name; adding the entry
// and its code is left to the caller.
std::string WriteSpouse(ReportWriter& writer, const FamilyForm& form, std::int32_t rin,
                        const IndividualRecord& record, const LivingTable* living,
                        std::string words, std::size_t* surnameLength) {
  const ShownPerson shown = ShowPerson(ReadNameTexts(form, record), record, rin, living);
  Emit(writer, RelativeEvent{.rin = rin,
                             .text = RelativeText(MarkedNameLine(shown.names), shown.years),
                             .spouse = true,
                             .words = std::move(words),
                             .rinWidth = writer.rinWidth});
  *surnameLength = shown.names.surname.size();
  return IndexName(shown.names);
}

void FinishPrinting(ReportWriter& writer) { Emit(writer, SectionsEndEvent{}); }

// The event takes the value `writer.lines` has before the event itself is emitted.
void EndReport(ReportWriter& writer, bool abandoned, std::vector<CodeWords> key) {
  Emit(writer, ReportEndEvent{abandoned, writer.lines, std::move(key)});
}

}  // namespace kinspan
