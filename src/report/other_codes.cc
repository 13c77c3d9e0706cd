/*
 * Builds the index's note of further relationships by going through the blood lines from `a` to
 * each listed relative and adding the code of those that share no common ancestor with the
 * relation the report gives.
 */
#include "report/other_codes.h"

#include <algorithm>

#include "report/blood_lines.h"

namespace kinspan {

std::vector<std::string> OtherCodes(const Pedigree& pedigree, const RelativesTable& table,
                                    std::int32_t a) {
  // One slot per RIN, with slot 0 unused. The vector has its full size even when `a` is no person,
  // so callers can index it either way.
  std::vector<std::string> codes(static_cast<std::size_t>(pedigree.highestRin()) + 1);
  if (!pedigree.IsPerson(a)) return codes;
  BloodLineFinder finder(pedigree, a);
  for (std::int32_t b = 1; b <= pedigree.highestRin(); ++b) {
    if (table.Find(b) == nullptr) continue;
    const std::optional<Relation> first = RelationOf(table, a, b);
    if (!first) continue;
    std::string& also = codes[static_cast<std::size_t>(b)];
    for (const BloodLine& line : finder.To(b, false)) {
      // A lowest common ancestor is never an ancestor of another common
      // ancestor, so a line is the first one exactly when it shares one.
      const bool isFirst = std::any_of(
          line.commonAncestors.begin(), line.commonAncestors.end(), [&](std::int32_t rin) {
            return std::find(first->commonAncestors.begin(), first->commonAncestors.end(), rin) !=
                   first->commonAncestors.end();
          });
      if (isFirst) continue;
      const std::string code = KinshipCode(KinshipOf(line.up, line.down, line.half, pedigree.sex(b)));
      // Cuts the three-character lead-in, so " - hs" adds "hs"; min keeps substr from throwing on
      // a shorter code.
      also += (also.empty() ? " (also " : ", ") + code.substr(std::min<std::size_t>(3, code.size()));
    }
    if (!also.empty()) also += ")";
  }
  return codes;
}

}  // namespace kinspan
