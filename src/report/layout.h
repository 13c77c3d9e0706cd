#ifndef KINSPAN_REPORT_LAYOUT_H_
#define KINSPAN_REPORT_LAYOUT_H_

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "database/names.h"
#include "database/records.h"
#include "host/clock.h"
#include "host/console.h"
#include "host/file_system.h"
#include "host/printer.h"
#include "host/status.h"
#include "report/index.h"
#include "report/output_settings.h"
#include "report/report_file.h"

namespace kinspan {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kFormFeed = '\x0C';

// ---- Pure formatting: every report line is a function returning bytes.

// Given names, the surname in capitals and the title: John Henry SMITH Jr.
// No first given name puts sixteen underscores in its place.
std::string NameLine(const NameTexts& names);

// Blanks in front so that the text stands in the middle of 80 columns;
// texts of one character or none stay as they are.
std::string Centre(std::string_view text);
// The report title is centred only when it also fits in the 80 columns.
std::string CentreTitle(std::string_view text);

// mm-dd-yyyy.
std::string DateText(CalendarDate date);
// "Relatives of " + name line + "  " + date, centred.
std::string ReportTitle(std::string_view nameLine, CalendarDate today);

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
// The RIN right-aligned in six columns, ".  " and the text.
std::string RelativeLine(std::int32_t rin, std::string_view text);

// "There are 3 Children"; a title beginning with a blank gets no second.
std::string SectionSummary(std::int32_t count, std::string_view title);

// The lines as the report file receives them: each followed by CR LF.
std::string FileLines(std::initializer_list<std::string_view> lines);
// A printer line: the left margin (text lines only), the line, CR LF.
std::string PrinterLine(int leftMargin, std::string_view line);
// Form feed, line end, then the top margin less the line the line end took.
std::string NewPageBytes(int topMargin);
// The codes that switch compressed print on (or off): the first count
// bytes (at most the five the settings hold) when compressed print is on.
std::string CompressOnBytes(const OutputSettings& settings);
std::string CompressOffBytes(const OutputSettings& settings);

// ---- Reading what a line shows from the database.

// The name line of an individual, its names read from NAME2.DAT.
std::string ReadNameLine(FileSystem& files, const std::string& databaseDir,
                         const IndividualRecord& record);
EventYears YearsOf(const IndividualRecord& record);

// ---- Writing: the screen always, the printer or the report file as the
// settings' destination says.

// One report's output, lent for the run. The first failure of the printer
// or the report file is kept in `failure` and nothing more is sent there;
// the report engine looks at it after every step and ends the report.
struct ReportWriter {
  ReportWriter(Console& screen_, Printer& printer_, ReportFile& file_, OutputSettings& settings_)
      : screen(screen_), printer(printer_), file(file_), settings(settings_) {}

  Console& screen;
  Printer& printer;
  ReportFile& file;
  OutputSettings& settings;
  Status failure;
  bool printJobOpen = false;

  bool failed() const { return !failure.ok(); }
  bool toPrinter() const { return settings.destination == OutputDestination::Printer; }
  bool toFile() const { return settings.destination == OutputDestination::File; }
};

// Sends bytes to the printer / appends lines to the report file, when that
// is the destination and nothing has failed there yet.
void SendToPrinter(ReportWriter& writer, std::string_view bytes);
void AppendToReportFile(ReportWriter& writer, std::string_view lines);

// Adds one printed line to `count`; when the count reaches the bottom
// margin the page is turned and the count starts again at the top margin.
void CountPrintedLine(ReportWriter& writer, int& count);
void StartNewPage(ReportWriter& writer, int& count);

// Clears the screen with the abandon prompt on row 25 and the title on
// row 1; on the printer opens the print job, sends the compressed-print
// codes, the top margin and the title; appends the title to the file.
void WriteReportTitle(ReportWriter& writer, std::string_view nameLine, CalendarDate today);
// Only while `firstLine` is set, which it then clears: an empty line, the
// centred title, an empty line.
void WriteSectionHeading(ReportWriter& writer, std::string_view centredTitle, bool& firstLine);
void WriteSectionSummary(ReportWriter& writer, std::string_view text);
// A relative's line (see RelativeLine); on the printer it may turn the page.
void WriteRelativeLine(ReportWriter& writer, std::int32_t rin, std::string_view text);
// A listed relative: its line (name and years of life), and its entry
// added to `index`, the index name followed by `code`. A failure of the
// line is kept in the writer.
void WriteRelative(ReportWriter& writer, FileSystem& files, const std::string& databaseDir,
                   IndexEntries& index, std::int32_t rin, const IndividualRecord& record,
                   std::string_view code);
// The compressed-print off codes after the last section.
void FinishPrinting(ReportWriter& writer);
// Ends the print job, if one was opened: a form feed and a line end when
// `formFeed` says so, then the job is closed.
void EndPrintJob(ReportWriter& writer, bool formFeed);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_LAYOUT_H_
