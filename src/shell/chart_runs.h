#ifndef KINSPAN_SHELL_CHART_RUNS_H_
#define KINSPAN_SHELL_CHART_RUNS_H_

#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "database/family_form.h"
#include "host/clock.h"
#include "host/status.h"
#include "output/chart.h"
#include "output/page_geometry.h"
#include "report/output_settings.h"
#include "shell/headless_arguments.h"
#include "shell/people_queries.h"

namespace kinspan {

// The forms a chart takes.
enum class ChartFormat { Cp437Text, Utf8Text, Svg, Pdf, Html };

// A chart run's form: --utf8 or --format, else what the output file's name
// ends with (.svg, .pdf, .htm or .html, in any case); text otherwise.
ChartFormat ChartFormatOf(const HeadlessOptions& options);

// SVG, PDF and HTML are written whole, once, at the end.
bool IsChartDocument(ChartFormat format);

// The charts as one document in a format that IsChartDocument (see
// chart_drawing.h), on paper of the size `page` gives.
Status ChartDocument(ChartFormat format, std::span<const Chart> charts, const PageGeometry& page,
                     std::string* bytes);

// The pedigree of each target for `generations` generations (0: the
// default), in order, into *charts. A RIN a report would refuse, or a
// batch line without one, is told on `err` and drawn not; returns the
// exit code: 0 when every one is drawn, else 1.
int DrawPedigrees(const std::vector<RelateTarget>& targets, int generations,
                  const OutputSettings& settings, const FamilyForm& form, CalendarDate today,
                  std::ostream& err, std::vector<Chart>* charts);

// Every relationship of each target to people.relateFrom, a chart each,
// in order: the one the complete report gives first (its caption with
// the relatedness), then every further one, at most 20. A target that is
// refused, is A, or shares no ancestor with A is told on `err` and drawn
// not; returns the exit code: 0 when every target is drawn, else 1.
int DrawRelationshipCharts(const PeopleOptions& people, const std::vector<RelateTarget>& targets,
                           const OutputSettings& settings, const FamilyForm& form,
                           CalendarDate today, std::ostream& err, std::vector<Chart>* charts);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_CHART_RUNS_H_
