/*
 * Finds the ways two people are related by blood and turns links up and down into a kinship, its
 * title and its code. A Climb goes breadth-first from a person through their parents, noting for
 * each ancestor the links and the child it was reached from. BloodLineFinder keeps one person's
 * climb, restarts the other for each relative asked about, and joins the two at their lowest
 * common ancestors. Stamps let the arrays, indexed by RIN, be reused without clearing.
 */
#include "report/blood_lines.h"

#include <algorithm>

namespace kinspan {

// A start of 0 only sizes the arrays: the stamp stays 0, so Reaches is false until Restart.
Climb::Climb(const Pedigree& pedigree, std::int32_t start)
    : links(static_cast<std::size_t>(pedigree.highestRin()) + 1, -1),
      from(links.size(), 0),
      stamps(links.size(), 0) {
  if (start != 0) Restart(pedigree, start);
}

void Climb::Restart(const Pedigree& pedigree, std::int32_t start) {
  // When the stamp wraps to 0, old stamps could match new ones, so they are wiped and counting
  // resumes at 1.
  if (++stamp == 0) {
    std::fill(stamps.begin(), stamps.end(), 0);
    stamp = 1;
  }
  reached.clear();
  Reach(start, 0, 0);
  for (std::size_t next = 0; next < reached.size(); ++next) {
    const std::int32_t rin = reached[next];
    for (std::int32_t parent : {pedigree.father(rin), pedigree.mother(rin)}) {
      // The queue is in order of links, so the first arrival is the shortest; skipping later ones
      // also ends the climb if the parents form a loop.
      if (parent != 0 && !Reaches(parent)) Reach(parent, Links(rin) + 1, rin);
    }
  }
}

void Climb::Reach(std::int32_t rin, std::int32_t count, std::int32_t child) {
  stamps[Slot(rin)] = stamp;
  links[Slot(rin)] = count;
  from[Slot(rin)] = child;
  reached.push_back(rin);
}

// Needs a `rin` this climb reached, as `from` is read without checking its stamp.
std::vector<std::int32_t> Climb::PathTo(std::int32_t rin) const {
  std::vector<std::int32_t> path;
  for (std::int32_t at = rin; at != 0; at = Links(at) == 0 ? 0 : from[Slot(at)]) {
    path.push_back(at);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

// The order of the tests matters: 2 up and 1 down is a collateral of generation 2, while 2 up and
// 2 down is a collateral's descendant at depth 1.
Kinship KinshipOf(int up, int down, bool half, char sex) {
  if (down == 0) return Kinship{SectionKind::Ancestors, up, 0, sex, false};
  if (up == 0) return Kinship{SectionKind::Descendants, down, 0, sex, false};
  if (down == 1) return Kinship{SectionKind::Collaterals, up, 0, sex, half};
  return Kinship{SectionKind::CollateralDescendants, up, down - 1, sex, half};
}

std::string KinshipTitle(const Kinship& kinship) {
  const std::string title = SectionTitle(kinship.kind, kinship.generation, kinship.depth);
  if (kinship.half) return HalfTitle(title);
  const std::size_t begin = title.find_first_not_of(' ');
  return begin == std::string::npos ? "" : title.substr(begin);
}

std::string KinshipCode(const Kinship& kinship) {
  const Parent parent = kinship.sex == 'M' ? Parent::Father : Parent::Mother;
  const std::string code =
      RelationCode(kinship.kind, kinship.generation, kinship.depth, parent, kinship.sex);
  return kinship.half ? HalfCode(code) : code;
}

BloodLineFinder::BloodLineFinder(const Pedigree& pedigree, std::int32_t a)
    : pedigree_(pedigree), a_(a), fromA_(pedigree, a), fromB_(pedigree, 0) {}

std::vector<BloodLine> BloodLineFinder::To(std::int32_t b, bool paths) {
  if (!pedigree_.IsPerson(a_) || !pedigree_.IsPerson(b) || a_ == b) return {};
  fromB_.Restart(pedigree_, b);
  auto common = [&](std::int32_t rin) { return fromA_.Reaches(rin) && fromB_.Reaches(rin); };

  std::vector<BloodLine> lines;
  ++named_;
  // The first call sizes the array here; a wrapped counter also starts it afresh.
  if (named_ == 0 || namedAt_.size() != fromA_.links.size()) {
    namedAt_.assign(fromA_.links.size(), 0);
    named_ = 1;
  }
  for (std::int32_t rin : fromB_.reached) {
    if (!fromA_.Reaches(rin) || namedAt_[Climb::Slot(rin)] == named_) continue;
    const auto children = pedigree_.children(rin);
    // With a common ancestor among the children, the line through that child stands for this one.
    if (std::any_of(children.begin(), children.end(), common)) continue;
    BloodLine line;
    line.commonAncestors = {rin};
    if (rin != a_ && rin != b) {
      // The children through whom each side reached `rin` decide: the same parents' marriage makes
      // a full line through the couple, different ones a half line.
      const std::int32_t marriage = pedigree_.parentsMarriage(fromA_.from[Climb::Slot(rin)]);
      line.half = marriage != pedigree_.parentsMarriage(fromB_.From(rin));
      if (!line.half) {
        const Pedigree::Marriage couple = pedigree_.marriage(marriage);
        line.commonAncestors.clear();
        for (std::int32_t parent : {couple.husband, couple.wife}) {
          if (parent == 0) continue;
          line.commonAncestors.push_back(parent);
          namedAt_[Climb::Slot(parent)] = named_;
        }
      }
    }
    const std::int32_t apex = line.commonAncestors.front();
    line.up = fromA_.links[Climb::Slot(apex)];
    line.down = fromB_.Links(apex);
    if (paths) {
      line.path = fromA_.PathTo(apex);
      // Both climbs end at the apex, so the second is reversed without it: 5, 9 and 7, 8, 9 give
      // 5, 9, 8, 7.
      std::vector<std::int32_t> down = fromB_.PathTo(apex);
      line.path.insert(line.path.end(), down.rbegin() + 1, down.rend());
    }
    lines.push_back(std::move(line));
  }
  std::sort(lines.begin(), lines.end(), [](const BloodLine& x, const BloodLine& y) {
    if (x.up + x.down != y.up + y.down) return x.up + x.down < y.up + y.down;
    return x.commonAncestors.front() < y.commonAncestors.front();
  });
  return lines;
}

std::vector<BloodLine> BloodLines(const Pedigree& pedigree, std::int32_t a, std::int32_t b) {
  return BloodLineFinder(pedigree, a).To(b);
}

}  // namespace kinspan
