#include "report/relatedness.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

namespace kinspan {
namespace {

std::uint64_t PairKey(std::int32_t x, std::int32_t y) {
  if (x > y) std::swap(x, y);
  return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
         static_cast<std::uint32_t>(y);
}

}  // namespace

KinshipCoefficients::KinshipCoefficients(const Pedigree& pedigree)
    : pedigree_(pedigree), depth_(static_cast<std::size_t>(pedigree.highestRin()) + 1, -1) {
  // Depth first over the parent links, one parent at a time, so that a
  // person still being worked out is on the path being followed: a link to
  // one closes a loop and is not followed.
  constexpr std::int32_t kOnPath = -2;
  std::vector<std::int32_t> path;
  for (std::int32_t rin = 1; rin <= pedigree.highestRin(); ++rin) {
    if (depth_[static_cast<std::size_t>(rin)] != -1) continue;
    path.push_back(rin);
    depth_[static_cast<std::size_t>(rin)] = kOnPath;
    while (!path.empty()) {
      const std::int32_t top = path.back();
      std::int32_t unseen = 0;
      for (std::int32_t parent : {pedigree.father(top), pedigree.mother(top)}) {
        if (parent != 0 && depth_[static_cast<std::size_t>(parent)] == -1) unseen = parent;
      }
      if (unseen != 0) {
        depth_[static_cast<std::size_t>(unseen)] = kOnPath;
        path.push_back(unseen);
        continue;
      }
      std::int32_t depth = 0;
      for (std::int32_t parent : {pedigree.father(top), pedigree.mother(top)}) {
        if (parent == 0) continue;
        const std::int32_t above = depth_[static_cast<std::size_t>(parent)];
        if (above >= 0) depth = std::max(depth, above + 1);
      }
      depth_[static_cast<std::size_t>(top)] = depth;
      path.pop_back();
    }
  }
}

std::int32_t KinshipCoefficients::Depth(std::int32_t rin) const {
  return depth_[static_cast<std::size_t>(rin)];
}

// Father (0) or mother (1), when it stands above the person.
std::int32_t KinshipCoefficients::Parent(std::int32_t rin, int which) const {
  const std::int32_t parent = which == 0 ? pedigree_.father(rin) : pedigree_.mother(rin);
  if (parent == 0 || Depth(parent) >= Depth(rin)) return 0;
  return parent;
}

double KinshipCoefficients::Known(std::int32_t x, std::int32_t y) {
  if (!pedigree_.IsPerson(x) || !pedigree_.IsPerson(y)) return 0;
  const auto found = memo_.find(PairKey(x, y));
  if (found != memo_.end()) return found->second;
  pending_.emplace_back(x, y);
  return -1;
}

// Known values of what (x, y) needs give its coefficient; *ready is false
// when one is still missing.
double KinshipCoefficients::Compute(std::int32_t x, std::int32_t y, bool* ready) {
  if (x == y) {
    const std::int32_t father = Parent(x, 0);
    const std::int32_t mother = Parent(x, 1);
    const double inbreeding = father != 0 && mother != 0 ? Known(father, mother) : 0;
    *ready = inbreeding >= 0;
    return 0.5 * (1 + inbreeding);
  }
  // The one that is not an ancestor of the other: the deeper, or of two
  // alike either.
  if (Depth(x) < Depth(y) || (Depth(x) == Depth(y) && x < y)) std::swap(x, y);
  const double viaFather = Known(Parent(x, 0), y);
  const double viaMother = Known(Parent(x, 1), y);
  *ready = viaFather >= 0 && viaMother >= 0;
  return 0.5 * (viaFather + viaMother);
}

double KinshipCoefficients::Of(std::int32_t a, std::int32_t b) {
  if (!pedigree_.IsPerson(a) || !pedigree_.IsPerson(b)) return 0;
  pending_.clear();
  pending_.emplace_back(a, b);
  while (!pending_.empty()) {
    const auto [x, y] = pending_.back();
    if (memo_.contains(PairKey(x, y))) {
      pending_.pop_back();
      continue;
    }
    const std::size_t before = pending_.size();
    bool ready = false;
    const double value = Compute(x, y, &ready);
    if (ready) {
      pending_.resize(before - 1);
      memo_.emplace(PairKey(x, y), value);
    }
  }
  return memo_.at(PairKey(a, b));
}

double Relatedness(const Pedigree& pedigree, std::int32_t a, std::int32_t b) {
  KinshipCoefficients coefficients(pedigree);
  return 2 * coefficients.Of(a, b);
}

std::string PercentText(double fraction) {
  const double percent = fraction * 100;
  if (percent <= 0) return "0%";
  // Decimals enough for four significant digits.
  const int magnitude = static_cast<int>(std::floor(std::log10(percent)));
  const int decimals = std::max(0, 3 - magnitude);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, percent);
  std::string shown = text;
  if (shown.find('.') != std::string::npos) {
    shown.erase(shown.find_last_not_of('0') + 1);
    if (shown.back() == '.') shown.pop_back();
  }
  return shown + "%";
}

}  // namespace kinspan
