#ifndef KINSPAN_REPORT_LAYOUT_H_
#define KINSPAN_REPORT_LAYOUT_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "database/names.h"
#include "database/records.h"
#include "host/clock.h"
#include "host/file_system.h"
#include "output/report_events.h"
#include "report/index.h"
#include "report/living_table.h"
#include "report/report_writer.h"

namespace kinspan {

// ---- Pure formatting: the texts the report's events carry.

// Given names, the surname in capitals and the title: John Henry SMITH Jr.
// No first given name puts sixteen underscores in its place.
std::string NameLine(const NameTexts& names);
// The same line with the place of its surname.
MarkedText MarkedNameLine(const NameTexts& names);

// mm-dd-yyyy.
std::string DateText(CalendarDate date);

// The years of the four events as YearText gives them ("" for none).
struct EventYears {
  std::string birth;
  std::string christening;
  std::string death;
  std::string burial;
};
// The name line with the years of life: SMITH (1820-1891), (1850-), (1790)
// when only the end is known, nothing when no year is known.
std::string RelativeText(std::string_view nameLine, const EventYears& years);
// The same for a marked name line; the surname stays where it was.
MarkedText RelativeText(const MarkedText& nameLine, const EventYears& years);

// "There are 3 Children"; a title beginning with a blank gets no second.
std::string SectionSummary(std::int32_t count, std::string_view title);

// ---- Reading what a line shows from the database.

// The name line of an individual, its names read from NAME2.DAT.
std::string ReadNameLine(FileSystem& files, const std::string& databaseDir,
                         const IndividualRecord& record);
EventYears YearsOf(const IndividualRecord& record);

// What the line and index entry of the person with RIN `rin` show: the
// stored names and years, or, when `living` (none: everyone as stored)
// says the person may be living, "Living" with the surname and no years.
// The one place where the living are hidden, for reports and people
// queries alike.
struct ShownPerson {
  NameTexts names;
  EventYears years;
};
ShownPerson ShowPerson(const NameTexts& names, const IndividualRecord& record, std::int32_t rin,
                       const LivingTable* living);

// ---- Writing: every event through the report's writer (see
// ReportWriter).

// The title (see TitleEvent): on the screen it clears the screen with the
// abandon prompt on row 25; on the printer it opens the print job.
void WriteReportTitle(ReportWriter& writer, std::int32_t rin, const MarkedText& nameLine,
                      CalendarDate today);
// Only while `firstLine` is set, which it then clears: the section's
// title, which the formats centre, and its side (see SectionHeadingEvent).
void WriteSectionHeading(ReportWriter& writer, std::string_view title, bool& firstLine,
                         std::string_view side = "");
void WriteSectionSummary(ReportWriter& writer, std::string_view text);
// A relative's line: the RIN and the text, and the relationship in words;
// on the printer it may turn the page.
void WriteRelativeLine(ReportWriter& writer, std::int32_t rin, const MarkedText& text,
                       std::string words = "");
// A listed relative: its line (name and years of life, as ShowPerson
// gives them with `living`, and the relationship `code` names in words),
// and its entry added to `index`, the index name followed by `code`;
// *owner says whose entry it is and what its code says. A failure of the
// line is kept in the writer.
void WriteRelative(ReportWriter& writer, FileSystem& files, const std::string& databaseDir,
                   IndexEntries& index, std::int32_t rin, const IndividualRecord& record,
                   std::string_view code, const LivingTable* living, IndexOwner* owner);
// A spouse of the relative (or starting individual) written just before:
// the spouse's line, with name and years as ShowPerson gives them with
// `living`, and `words`, the spouse's relationship. Returns what the
// spouse's index entry begins with, the index name; *surnameLength is the
// length of its surname.
std::string WriteSpouse(ReportWriter& writer, FileSystem& files, const std::string& databaseDir,
                        std::int32_t rin, const IndividualRecord& record,
                        const LivingTable* living, std::string words, std::size_t* surnameLength);
// Every section is written: the compressed-print off codes on the printer.
void FinishPrinting(ReportWriter& writer);
// The end of the report: the printer's last form feed, and the job is
// closed if one was opened. It tells whether a key abandoned the report,
// how many lines the writer wrote, and the codes the report used.
void EndReport(ReportWriter& writer, bool abandoned = false, std::vector<CodeWords> key = {});

}  // namespace kinspan

#endif  // KINSPAN_REPORT_LAYOUT_H_
