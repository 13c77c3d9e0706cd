#ifndef KINSPAN_REPORT_CHART_PEOPLE_H_
#define KINSPAN_REPORT_CHART_PEOPLE_H_

#include <cstdint>
#include <string>

#include "database/family_form.h"
#include "output/chart.h"
#include "output/pedigree_chart.h"
#include "output/relationship_chart.h"
#include "report/pair_relations.h"
#include "report/people.h"

namespace kinspan {

// Who the charts show, read from the database's form.
struct ChartSource {
  const FamilyForm& form;
  std::int32_t individualCount = 0;
  NameShowing showing;  // the starting individual is shown as stored
  std::int32_t start = 0;
};

// The box of the individual `rin`: its name line (the surname's accented
// letters in capitals too) and its years as a report shows them; RIN 0, a
// box of nobody, for a RIN out of range, a deleted record or one that
// its file does not hold.
ChartPerson ReadChartPerson(const ChartSource& source, std::int32_t rin);

// The ancestors of source.start for `generations` generations (clamped
// to 1 .. kMostPedigreeGenerations), each parent found through the
// marriage its child is of, titled "Pedigree of RIN n NAME".
PedigreeInput ReadPedigree(const ChartSource& source, int generations);

// The chart of one relationship of `b` to source.start: the relation's
// common ancestors at the top, its path from the start up to them (the
// first of them the path reaches) and down to b split into the two lines
// of descent, and the relationship in words under it. `title` as given.
RelationshipChartInput RelationshipChartOf(const ChartSource& source, const PairRelation& relation,
                                           std::int32_t b, std::string title);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_CHART_PEOPLE_H_
