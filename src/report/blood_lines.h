#ifndef KINSPAN_REPORT_BLOOD_LINES_H_
#define KINSPAN_REPORT_BLOOD_LINES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "report/pedigree.h"
#include "report/relationship_words.h"

namespace kinspan {

// One way `b` is related by blood to `a`: through a lowest common
// ancestor, or a couple when the two lines come down through two children
// of one marriage (a "half" relationship comes through one person).
struct BloodLine {
  std::vector<std::int32_t> commonAncestors;  // one, or a couple: husband first
  int up = 0;    // parent-child links from a up to the common ancestor
  int down = 0;  // and from it down to b
  bool half = false;
  // From a up to the common ancestor (the husband of a couple) and down
  // to b; each a parent or a child of the one before.
  std::vector<std::int32_t> path;
};

// The section that a relationship of `up` and `down` links names, for a
// relative of sex `sex`: 0 down is an ancestor, 0 up a descendant.
Kinship KinshipOf(int up, int down, bool half, char sex);
// The section title ("Half Siblings", "First Cousins", no leading blanks)
// and the index code (" - hs") of a kinship.
std::string KinshipTitle(const Kinship& kinship);
std::string KinshipCode(const Kinship& kinship);

// Every way `b` is related by blood to `a`: one line for each common
// ancestor none of whose children is a common ancestor (a couple's two
// members making one line), the closest first (fewest links), then by
// the common ancestor's RIN. Along each line the path is one of the
// shortest. None when a and b share no ancestor; none for a itself.
std::vector<BloodLine> BloodLines(const Pedigree& pedigree, std::int32_t a, std::int32_t b);

// The shortest climb from one person to each of their ancestors (and to
// themselves, at 0 links): the links, and the child each was reached
// from. Restart climbs from another person, reusing the arrays.
struct Climb {
  Climb(const Pedigree& pedigree, std::int32_t start);
  void Restart(const Pedigree& pedigree, std::int32_t start);
  static std::size_t Slot(std::int32_t rin) { return static_cast<std::size_t>(rin); }
  bool Reaches(std::int32_t rin) const { return stamp != 0 && stamps[Slot(rin)] == stamp; }
  std::int32_t Links(std::int32_t rin) const { return Reaches(rin) ? links[Slot(rin)] : -1; }
  std::int32_t From(std::int32_t rin) const { return Reaches(rin) ? from[Slot(rin)] : 0; }
  // From the start up to `rin`.
  std::vector<std::int32_t> PathTo(std::int32_t rin) const;

  std::vector<std::int32_t> links;
  std::vector<std::int32_t> from;
  std::vector<std::uint32_t> stamps;
  std::uint32_t stamp = 0;
  std::vector<std::int32_t> reached;  // in the order climbed

 private:
  void Reach(std::int32_t rin, std::int32_t count, std::int32_t child);
};

// BloodLines from one person to many: the climb from `a` is made once.
class BloodLineFinder {
 public:
  BloodLineFinder(const Pedigree& pedigree, std::int32_t a);
  // BloodLines(pedigree, a, b); without the paths when `paths` is false.
  std::vector<BloodLine> To(std::int32_t b, bool paths = true);

 private:
  const Pedigree& pedigree_;
  std::int32_t a_;
  Climb fromA_;
  Climb fromB_;
  std::vector<std::uint32_t> namedAt_;  // a couple's partner, named with the first
  std::uint32_t named_ = 0;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_BLOOD_LINES_H_
