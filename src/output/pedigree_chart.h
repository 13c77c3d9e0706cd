#ifndef KINSPAN_OUTPUT_PEDIGREE_CHART_H_
#define KINSPAN_OUTPUT_PEDIGREE_CHART_H_

#include <string>
#include <vector>

#include "output/chart.h"

namespace kinspan {

// A person's ancestors in the numbering genealogists call ahnentafel:
// entry 1 is the person, entry 2n the father of entry n and 2n + 1 its
// mother; entry 0 is unused and an ancestor not known has RIN 0. The
// entries run to 2^generations - 1 (fewer: the rest are not known).
struct PedigreeInput {
  std::string title;
  int generations = 4;
  std::vector<ChartPerson> ahnentafel;
};

inline constexpr int kDefaultPedigreeGenerations = 4;
inline constexpr int kMostPedigreeGenerations = 16;
// Generations a page of the pedigree holds, its first person's included.
inline constexpr int kPedigreeGenerationsPerPage = 4;

// The pedigree flowing right: each page has its first person in column 0
// and generation g of its ancestors in column g, a father above his child
// and the mother below, each centred on the rows of its own ancestors. A
// pedigree of more generations than a page holds goes on in further
// pages, one for each person of a page's last column with a known parent:
// there the person gets ContinuedMarker(N) after it and stands first on
// part N with FromMarker(M) before it. The parts are
// numbered page by page, top to bottom. Ancestors not known get no box.
Chart LayOutPedigree(const PedigreeInput& input,
                     int generationsPerPage = kPedigreeGenerationsPerPage);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_PEDIGREE_CHART_H_
