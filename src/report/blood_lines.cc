#include "report/blood_lines.h"

#include <algorithm>
#include <deque>

namespace kinspan {
namespace {

// The shortest climb from one person to each of their ancestors (and to
// themselves, at 0 links): the links, and the child each was reached from.
struct Climb {
  std::vector<std::int32_t> links;  // -1 for no ancestor
  std::vector<std::int32_t> from;

  Climb(const Pedigree& pedigree, std::int32_t start)
      : links(static_cast<std::size_t>(pedigree.highestRin()) + 1, -1),
        from(links.size(), 0) {
    std::deque<std::int32_t> pending{start};
    links[Slot(start)] = 0;
    while (!pending.empty()) {
      const std::int32_t rin = pending.front();
      pending.pop_front();
      for (std::int32_t parent : {pedigree.father(rin), pedigree.mother(rin)}) {
        if (parent == 0 || links[Slot(parent)] >= 0) continue;
        links[Slot(parent)] = links[Slot(rin)] + 1;
        from[Slot(parent)] = rin;
        pending.push_back(parent);
      }
    }
  }
  static std::size_t Slot(std::int32_t rin) { return static_cast<std::size_t>(rin); }
  bool Reaches(std::int32_t rin) const { return links[Slot(rin)] >= 0; }
  // From the start up to `rin`.
  std::vector<std::int32_t> PathTo(std::int32_t rin) const {
    std::vector<std::int32_t> path;
    for (std::int32_t at = rin; at != 0; at = links[Slot(at)] == 0 ? 0 : from[Slot(at)]) {
      path.push_back(at);
    }
    std::reverse(path.begin(), path.end());
    return path;
  }
};

}  // namespace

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

std::vector<BloodLine> BloodLines(const Pedigree& pedigree, std::int32_t a, std::int32_t b) {
  if (!pedigree.IsPerson(a) || !pedigree.IsPerson(b) || a == b) return {};
  const Climb fromA(pedigree, a);
  const Climb fromB(pedigree, b);
  auto common = [&](std::int32_t rin) { return fromA.Reaches(rin) && fromB.Reaches(rin); };

  std::vector<BloodLine> lines;
  std::vector<std::uint8_t> named(fromA.links.size(), 0);
  for (std::int32_t rin = 1; rin <= pedigree.highestRin(); ++rin) {
    if (!common(rin) || named[Climb::Slot(rin)] != 0) continue;
    const auto children = pedigree.children(rin);
    if (std::any_of(children.begin(), children.end(), common)) continue;
    BloodLine line;
    line.commonAncestors = {rin};
    if (rin != a && rin != b) {
      const std::int32_t marriage = pedigree.parentsMarriage(fromA.from[Climb::Slot(rin)]);
      line.half = marriage != pedigree.parentsMarriage(fromB.from[Climb::Slot(rin)]);
      if (!line.half) {
        const Pedigree::Marriage couple = pedigree.marriage(marriage);
        line.commonAncestors.clear();
        for (std::int32_t parent : {couple.husband, couple.wife}) {
          if (parent == 0) continue;
          line.commonAncestors.push_back(parent);
          named[Climb::Slot(parent)] = 1;
        }
      }
    }
    const std::int32_t apex = line.commonAncestors.front();
    line.up = fromA.links[Climb::Slot(apex)];
    line.down = fromB.links[Climb::Slot(apex)];
    line.path = fromA.PathTo(apex);
    std::vector<std::int32_t> down = fromB.PathTo(apex);
    line.path.insert(line.path.end(), down.rbegin() + 1, down.rend());
    lines.push_back(std::move(line));
  }
  std::stable_sort(lines.begin(), lines.end(), [](const BloodLine& x, const BloodLine& y) {
    if (x.up + x.down != y.up + y.down) return x.up + x.down < y.up + y.down;
    return x.commonAncestors.front() < y.commonAncestors.front();
  });
  return lines;
}

}  // namespace kinspan
