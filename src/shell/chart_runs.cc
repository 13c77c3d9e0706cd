/*
 * Turns the targets of a headless run into laid-out charts and settles the form they take.
 * DrawPedigrees and DrawRelationshipCharts append to the caller's vector; a target that cannot be
 * drawn is told on `err` and passed over, so it costs its own chart and the exit code but not the
 * others. Relationship charts first need ReadRelateBase, whose table and pedigree are read once
 * for A and shared by every target. ChartDocument then joins charts into one document for the
 * forms that IsChartDocument accepts.
 */
#include "shell/chart_runs.h"

#include <ostream>

#include "host/fatal_error.h"
#include "host/null_console.h"
#include "output/relationship_chart.h"
#include "output/chart_drawing.h"
#include "output/pedigree_chart.h"
#include "report/chart_people.h"
#include "report/kin.h"
#include "report/living_table.h"
#include "report/pair_relations.h"
#include "report/pedigree.h"
#include "report/relatedness.h"
#include "report/relation.h"
#include "shell/headless.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

// At most this many further relationships of a pair are drawn.
constexpr std::size_t kMostAlso = 20;

// A's complete walk, the half-blood relatives included, and the whole
// pedigree, which every relationship of a pair needs.
struct RelateBase {
  // Filled by a walk that starts at A, so it serves only the A it was read for.
  RelativesTable table;
  Pedigree pedigree;
};

bool ReadRelateBase(const OutputSettings& settings, const FamilyForm& form, std::int32_t a,
                    const std::string& shown, std::ostream& err, RelateBase* base) {
  ReportResult result;
  try {
    // A copy, so that forcing halfBlood on leaves the caller's settings as they are.
    OutputSettings complete = settings;
    complete.halfBlood = true;
    result = WalkRelatives(form, complete, a, &base->table);
  } catch (const FatalError& fatal) {
    // A throw from the walk becomes an ordinary failed result and takes the same way out as a
    // refusal: one line on `err`, then false.
    result = {ReportOutcome::Failed, fatal.OneLine()};
  }
  if (result.outcome != ReportOutcome::Written) {
    err << "kinspan: RIN " << shown << ": " << result.message << "\n";
    return false;
  }
  // Set only after the walk has succeeded; after a false return the caller must not use `base`.
  base->pedigree = Pedigree::Of(form, settings.individualCount, settings.marriageCount);
  return true;
}

// Whether a target can be charted: not a skipped batch line, and a RIN a
// report would start from. Told on `err` when not.
bool CheckTarget(const RelateTarget& target, const OutputSettings& settings, const FamilyForm& form,
                 std::ostream& err) {
  if (!target.skipped.empty()) {
    err << "kinspan: " << target.skipped << "\n";
    return false;
  }
  // The check wants a console, but the refusal is told from its returned message instead.
  NullConsole console;
  IndividualRecord record;
  const ReportResult refused =
      CheckStartingIndividual(console, form, settings.individualCount, target.rin, &record);
  if (refused.outcome != ReportOutcome::Written) {
    err << "kinspan: RIN " << target.shown << ": " << refused.message << "\n";
    return false;
  }
  return true;
}

// Only `name` is put in capitals, so `end` must be given in capitals: ".SVG" matches "a.svg",
// while ".svg" would match nothing.
bool EndsWith(const std::string& name, std::string_view end) {
  return UpperCase(name).ends_with(end);
}

}  // namespace

// The order of the tests is the order of precedence: utf8, svg, an explicit format, then the file
// name. With --format=text and the output A.svg, `format` is set, so the name is not looked at and
// the result is Cp437Text. SVG is returned directly because the switch on ReportFormat has no case
// for it.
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
  // The text forms end up here with *bytes untouched, so ask IsChartDocument before calling.
  return Status::Failure("chart: text is no document");
}

int DrawPedigrees(const std::vector<RelateTarget>& targets, int generations,
                  const OutputSettings& settings, const FamilyForm& form, CalendarDate today,
                  std::ostream& err, std::vector<Chart>* charts) {
  // Held for the whole function because each ChartSource gets only the raw pointer, which is null
  // when the living are not hidden.
  const std::shared_ptr<const LivingTable> living =
      settings.hideLiving ? LivingTableOf(settings, form, today) : nullptr;
  // Moves only from success to kHeadlessSomeNotWritten; a later target that is drawn does not set
  // it back.
  int exitCode = kHeadlessAllWritten;
  for (const RelateTarget& target : targets) {
    if (!target.skipped.empty()) {
      err << "kinspan: " << target.skipped << "\n";
      exitCode = kHeadlessSomeNotWritten;
      continue;
    }
    NullConsole console;
    IndividualRecord record;
    const ReportResult refused =
        CheckStartingIndividual(console, form, settings.individualCount, target.rin, &record);
    if (refused.outcome != ReportOutcome::Written) {
      err << "kinspan: RIN " << target.shown << ": " << refused.message << "\n";
      exitCode = kHeadlessSomeNotWritten;
      continue;
    }
    const ChartSource source{form, settings.individualCount, {living.get()}, target.rin};
    charts->push_back(LayOutPedigree(
        ReadPedigree(source, generations != 0 ? generations : kDefaultPedigreeGenerations)));
  }
  return exitCode;
}

int DrawRelationshipCharts(const PeopleOptions& people, const std::vector<RelateTarget>& targets,
                           const OutputSettings& settings, const FamilyForm& form,
                           CalendarDate today, std::ostream& err, std::vector<Chart>* charts) {
  const std::shared_ptr<const LivingTable> living =
      settings.hideLiving ? LivingTableOf(settings, form, today) : nullptr;
  const std::int32_t a = people.relateFrom;
  const std::string ofA =
      "RIN " + (people.relateShown.empty() ? std::to_string(a) : people.relateShown);
  RelateBase base;
  // Without A's walk no target can be judged, so a failure ends the run before any chart is added.
  // The substr drops "RIN ", which ReadRelateBase puts in front itself: "RIN 3" is passed as "3".
  if (!ReadRelateBase(settings, form, a, ofA.substr(4), err, &base)) {
    return kHeadlessSomeNotWritten;
  }
  const ChartSource source{form, settings.individualCount, {living.get()}, a};
  int exitCode = kHeadlessAllWritten;
  for (const RelateTarget& target : targets) {
    if (!CheckTarget(target, settings, form, err)) {
      exitCode = kHeadlessSomeNotWritten;
      continue;
    }
    const std::string ofB = "RIN " + target.shown;
    // Compared by number, not by the text shown, and before RelatePair is asked about a pair that
    // is one person.
    if (target.rin == a) {
      err << "kinspan: " << ofB << " and " << ofA << " are the same individual: no chart\n";
      exitCode = kHeadlessSomeNotWritten;
      continue;
    }
    const PairRelations relations = RelatePair(base.pedigree, base.table, a, target.rin);
    // No `first` means no blood relationship to draw. byMarriage only chooses the wording; the
    // target counts as not drawn either way.
    if (!relations.first) {
      err << "kinspan: " << ofB
          << (relations.byMarriage ? " is related to " + ofA + " by marriage only: no chart\n"
                                   : " is not related by blood to " + ofA + "\n");
      exitCode = kHeadlessSomeNotWritten;
      continue;
    }
    // These point into `relations`, which lives until the end of this pass. `first` leads and
    // becomes chart 1; with the further ones a target gets at most 21 charts.
    std::vector<const PairRelation*> drawn{&*relations.first};
    for (std::size_t i = 0; i < relations.also.size() && i < kMostAlso; ++i) {
      drawn.push_back(&relations.also[i]);
    }
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      std::string title = "How " + ofB + " is related to " + ofA;
      // A lone chart has no count. With `first` and two others the titles end in ", 1 of 3" to ",
      // 3 of 3"; the total is of the charts drawn, not of all relationships found.
      if (drawn.size() > 1) {
        title += ", " + std::to_string(i + 1) + " of " + std::to_string(drawn.size());
      }
      RelationshipChartInput input = RelationshipChartOf(source, *drawn[i], target.rin, title);
      // The relatedness belongs to the pair, not to one line of descent, so it is given once.
      if (i == 0) input.words.push_back("Relatedness: " + PercentText(relations.relatedness));
      // With 25 further relationships, 21 charts are drawn and the last one says "and 5 more
      // relationships, not drawn".
      if (i + 1 == drawn.size() && relations.also.size() > kMostAlso) {
        input.words.push_back("and " + std::to_string(relations.also.size() - kMostAlso) +
                              " more relationships, not drawn");
      }
      charts->push_back(LayOutRelationshipChart(input));
    }
  }
  return exitCode;
}

}  // namespace kinspan
