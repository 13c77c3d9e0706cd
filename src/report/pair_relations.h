#ifndef KINSPAN_REPORT_PAIR_RELATIONS_H_
#define KINSPAN_REPORT_PAIR_RELATIONS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/pedigree.h"
#include "report/relation.h"

namespace kinspan {

// One relationship of a pair in the report's words.
struct PairRelation {
  std::string title;  // "Half Siblings"
  std::string code;   // " - hs"
  std::string words;  // "half-sister"
  std::vector<std::int32_t> commonAncestors;
  std::vector<std::int32_t> path;
};

// How b is related to a through one marriage: b is a's spouse, the spouse
// of a's relative, or a relative of a's spouse (a stepchild included).
struct MarriageRelation {
  std::int32_t through = 0;        // the relative or the spouse; 0 for a's own spouse
  std::string isWords;             // what b is to `through` (or to a): "husband", "sister"
  std::string throughWords;        // what `through` is to a: "aunt", "wife"
  std::string words;               // "uncle by marriage", "sister-in-law", "stepson"
  std::vector<std::int32_t> path;  // from a to b
};

// Every relationship of b to a.
struct PairRelations {
  // The one the complete report of a (with the half-blood relatives)
  // gives, else the closest; none when the two share no ancestor.
  std::optional<PairRelation> first;
  // Every further lowest common ancestor or couple that is not an
  // ancestor of the first one's, closest first, then by RIN.
  std::vector<PairRelation> also;
  double relatedness = 0;  // the coefficient of relationship
  // Only when there is no blood relationship.
  std::optional<MarriageRelation> byMarriage;
};

// Relates b to a. `table` is a's complete report, walked with the
// half-blood relatives; `pedigree` the whole database.
PairRelations RelatePair(const Pedigree& pedigree, const RelativesTable& table, std::int32_t a,
                         std::int32_t b);

// What a spouse of sex `sex` is called: "husband", "wife", "spouse".
std::string SpouseWord(char sex);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_PAIR_RELATIONS_H_
