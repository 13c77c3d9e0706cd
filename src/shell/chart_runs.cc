#include "shell/chart_runs.h"

#include <ostream>

#include "host/null_console.h"
#include "output/chart_drawing.h"
#include "output/pedigree_chart.h"
#include "report/chart_people.h"
#include "report/kin.h"
#include "shell/headless.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

bool EndsWith(const std::string& name, std::string_view end) {
  return UpperCase(name).ends_with(end);
}

}  // namespace

ChartFormat ChartFormatOf(const HeadlessOptions& options) {
  if (options.utf8) return ChartFormat::Utf8Text;
  if (options.svg) return ChartFormat::Svg;
  ReportFormat format = ReportFormat::Cp437Text;
  if (options.format) {
    format = *options.format;
  } else if (EndsWith(options.outputFile, ".SVG")) {
    return ChartFormat::Svg;
  } else if (!options.outputFile.empty()) {
    format = ReportFormatOfName(options.outputFile, false);
  }
  switch (format) {
    case ReportFormat::Cp437Text:
      return ChartFormat::Cp437Text;
    case ReportFormat::Utf8Text:
      return ChartFormat::Utf8Text;
    case ReportFormat::Html:
      return ChartFormat::Html;
    case ReportFormat::Pdf:
      return ChartFormat::Pdf;
  }
  return ChartFormat::Cp437Text;
}

bool IsChartDocument(ChartFormat format) {
  return format == ChartFormat::Svg || format == ChartFormat::Pdf || format == ChartFormat::Html;
}

Status ChartDocument(ChartFormat format, std::span<const Chart> charts, const PageGeometry& page,
                     std::string* bytes) {
  switch (format) {
    case ChartFormat::Svg:
      return ChartsSvg(charts, page, bytes);
    case ChartFormat::Pdf:
      return ChartsPdf(charts, page, bytes);
    case ChartFormat::Html:
      return ChartsHtml(charts, page, bytes);
    case ChartFormat::Cp437Text:
    case ChartFormat::Utf8Text:
      break;
  }
  return Status::Failure("chart: text is no document");
}

int DrawPedigrees(const std::vector<RelateTarget>& targets, int generations,
                  const OutputSettings& settings, FileSystem& files, CalendarDate today,
                  std::ostream& err, std::vector<Chart>* charts) {
  int exitCode = kHeadlessAllWritten;
  for (const RelateTarget& target : targets) {
    if (!target.skipped.empty()) {
      err << "kinspan: " << target.skipped << "\n";
      exitCode = kHeadlessSomeNotWritten;
      continue;
    }
    NullConsole console;
    IndividualRecord record;
    const ReportResult refused = CheckStartingIndividual(
        console, files, settings.databaseDir, settings.individualCount, target.rin, &record);
    if (refused.outcome != ReportOutcome::Written) {
      err << "kinspan: RIN " << target.shown << ": " << refused.message << "\n";
      exitCode = kHeadlessSomeNotWritten;
      continue;
    }
    const ChartSource source{files, settings.databaseDir, settings.individualCount,
                             {settings.hideLiving, today}, target.rin};
    charts->push_back(LayOutPedigree(
        ReadPedigree(source, generations != 0 ? generations : kDefaultPedigreeGenerations)));
  }
  return exitCode;
}

}  // namespace kinspan
