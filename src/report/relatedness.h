#ifndef KINSPAN_REPORT_RELATEDNESS_H_
#define KINSPAN_REPORT_RELATEDNESS_H_

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "report/pedigree.h"

namespace kinspan {

// The kinship coefficients of pairs in one pedigree: the chance that a
// gene taken at random from each of the two is the same by descent. Each
// pair is worked out once, from the parents of whichever of the two is
// not an ancestor of the other, so every path counts, pedigree collapse
// included, without listing the paths. A parent link that would close a
// loop (a damaged database) is left out.
class KinshipCoefficients {
 public:
  explicit KinshipCoefficients(const Pedigree& pedigree);
  double Of(std::int32_t a, std::int32_t b);

 private:
  // The generations above a person: 0 without parents.
  std::int32_t Depth(std::int32_t rin) const;
  std::int32_t Parent(std::int32_t rin, int which) const;
  // The coefficient if known; -1 otherwise, with the pairs it needs
  // pushed on `pending`.
  double Known(std::int32_t x, std::int32_t y);
  double Compute(std::int32_t x, std::int32_t y, bool* ready);

  const Pedigree& pedigree_;
  std::vector<std::int32_t> depth_;
  std::unordered_map<std::uint64_t, double> memo_;
  std::vector<std::pair<std::int32_t, std::int32_t>> pending_;
};

// The coefficient of relationship, twice the kinship coefficient: 0.5 for
// full siblings and for parent and child, 0.25 for half siblings, 0.125
// for first cousins.
double Relatedness(const Pedigree& pedigree, std::int32_t a, std::int32_t b);

// A fraction as a percentage of at most four significant digits without
// trailing zeros: "37.5%", "25%", "0.3906%".
std::string PercentText(double fraction);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_RELATEDNESS_H_
