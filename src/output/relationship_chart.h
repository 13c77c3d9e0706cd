#ifndef KINSPAN_OUTPUT_RELATIONSHIP_CHART_H_
#define KINSPAN_OUTPUT_RELATIONSHIP_CHART_H_

#include <string>
#include <vector>

#include "output/chart.h"

namespace kinspan {

// One relationship of two people, A and B, as a chart shows it.
struct RelationshipChartInput {
  std::string title;
  // The common ancestor, or the couple (husband first) both descend from;
  // in a half relationship the one shared parent.
  std::vector<ChartPerson> top;
  // The lines of descent: from a child of the top down to A, and to B. A
  // line is empty when its person is the top (A descends from B, or B
  // from A).
  std::vector<ChartPerson> lineA;
  std::vector<ChartPerson> lineB;
  // The relationship in words, one line each, under the chart.
  std::vector<std::string> words;
};

// Generations a page of a relationship chart holds, the top's included.
inline constexpr int kRelationshipGenerationsPerPage = 8;

// The top in row 0 (a couple side by side, a single person centred over
// the lines), A's line down the left column and B's down the right (a
// single line centred). A line longer than a page goes on in the next
// page: its last box on a page gets a marker after it (ContinuedMarker)
// and its first on the next one a marker before it (FromMarker).
// `generationsPerPage` is at least 2.
Chart LayOutRelationshipChart(const RelationshipChartInput& input,
                              int generationsPerPage = kRelationshipGenerationsPerPage);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_RELATIONSHIP_CHART_H_
