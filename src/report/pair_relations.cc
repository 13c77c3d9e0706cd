/*
 * Works out how b is related to a, by blood if possible and otherwise through one marriage.
 * RelatePair prefers the relation in a's report table, falls back on the first blood line, and
 * then collects the lines that are separate from it. Only when neither source gives a relation
 * does ByMarriage look for a spouse that links the two.
 */
#include "report/pair_relations.h"

#include <algorithm>
#include <set>

#include "report/blood_lines.h"
#include "report/relatedness.h"
#include "report/relationship_words.h"

namespace kinspan {
namespace {

PairRelation FromLine(const Pedigree& pedigree, const BloodLine& line, std::int32_t b) {
  const Kinship kinship = KinshipOf(line.up, line.down, line.half, pedigree.sex(b));
  return PairRelation{KinshipTitle(kinship), KinshipCode(kinship), RelationshipWords(kinship),
                      line.commonAncestors, line.path};
}

// The kinship the report's code names, with the relative's own sex.
std::optional<Kinship> SexedKinship(const std::string& code, char sex) {
  std::optional<Kinship> kinship = KinshipOfCode(code);
  if (kinship) kinship->sex = sex;
  return kinship;
}

// A code that cannot be read back as a kinship leaves only the words empty; title, code and path
// still come from the listing.
PairRelation FromListing(const Relation& relation, char sex) {
  const std::optional<Kinship> kinship = SexedKinship(relation.code, sex);
  return PairRelation{relation.title, relation.code,
                      kinship ? RelationshipWords(*kinship) : std::string(),
                      relation.commonAncestors, relation.path};
}

// "stepfather", "step-grandmother".
std::string Step(const std::string& words, int generation) {
  return (generation <= 1 ? "step" : "step-") + words;
}

// What the spouse (of sex `sex`) of a's relative `kinship` is to a.
std::string SpouseOfRelativeWords(Kinship kinship, char sex) {
  // `kinship` is a copy, so giving it the spouse's sex turns the relative's word into the
  // spouse's: a brother's wife becomes "sister" and then "sister-in-law", an aunt's husband "uncle
  // by marriage".
  kinship.sex = sex;
  const std::string words = RelationshipWords(kinship);
  switch (kinship.kind) {
    case SectionKind::Ancestors:
      return Step(words, kinship.generation);
    case SectionKind::Descendants:
      return words + "-in-law";
    case SectionKind::Collaterals:
      if (kinship.generation <= 1) return words + "-in-law";
      break;
    case SectionKind::CollateralDescendants:
      break;
  }
  return words + " by marriage";
}

// What a relative `kinship` of a's spouse is to a.
std::string RelativeOfSpouseWords(const Kinship& kinship) {
  const std::string words = RelationshipWords(kinship);
  // Mirrors SpouseOfRelativeWords with ancestors and descendants swapped: a spouse's father is a
  // "father-in-law", a spouse's son a "stepson".
  switch (kinship.kind) {
    case SectionKind::Ancestors:
      return words + "-in-law";
    case SectionKind::Descendants:
      return Step(words, kinship.generation);
    case SectionKind::Collaterals:
      if (kinship.generation <= 1) return words + "-in-law";
      break;
    case SectionKind::CollateralDescendants:
      break;
  }
  return words + " by marriage";
}

// The routes are tried in order and the first hit is returned: b as a's spouse, b as the spouse of
// a's relative, then b as a relative of a's spouse. A pair that fits several is described by the
// earliest.
std::optional<MarriageRelation> ByMarriage(const Pedigree& pedigree, const RelativesTable& table,
                                           std::int32_t a, std::int32_t b) {
  for (std::int32_t number : pedigree.marriages(a)) {
    if (pedigree.SpouseIn(number, a) != b) continue;
    const std::string word = SpouseWord(pedigree.sex(b));
    return MarriageRelation{0, word, "", word, {a, b}};
  }
  for (std::int32_t number : pedigree.marriages(b)) {
    const std::int32_t relative = pedigree.SpouseIn(number, b);
    // 0 means the marriage names no spouse, so it cannot link anyone.
    if (relative == 0) continue;
    const std::optional<Relation> relation = RelationOf(table, a, relative);
    if (!relation) continue;
    const std::optional<Kinship> kinship = SexedKinship(relation->code, pedigree.sex(relative));
    if (!kinship) continue;
    MarriageRelation found{relative, SpouseWord(pedigree.sex(b)), RelationshipWords(*kinship),
                           SpouseOfRelativeWords(*kinship, pedigree.sex(b)), relation->path};
    // The relation's path runs from a to the relative, so adding b completes it.
    found.path.push_back(b);
    return found;
  }
  for (std::int32_t number : pedigree.marriages(a)) {
    const std::int32_t spouse = pedigree.SpouseIn(number, a);
    if (spouse == 0) continue;
    // The table holds a's relatives only, so the spouse's kin have to be found from the pedigree
    // itself.
    const std::vector<BloodLine> lines = BloodLines(pedigree, spouse, b);
    if (lines.empty()) continue;
    const Kinship kinship =
        KinshipOf(lines.front().up, lines.front().down, lines.front().half, pedigree.sex(b));
    MarriageRelation found{spouse, RelationshipWords(kinship), SpouseWord(pedigree.sex(spouse)),
                           RelativeOfSpouseWords(kinship), {a}};
    // The path already holds a, and the blood line adds the spouse through to b.
    found.path.insert(found.path.end(), lines.front().path.begin(), lines.front().path.end());
    return found;
  }
  return std::nullopt;
}

}  // namespace

std::string SpouseWord(char sex) {
  if (sex == 'M') return "husband";
  if (sex == 'F') return "wife";
  return "spouse";
}

PairRelations RelatePair(const Pedigree& pedigree, const RelativesTable& table, std::int32_t a,
                         std::int32_t b) {
  PairRelations relations;
  // Needed even when the table lists b, since the further relationships below are taken from these
  // lines.
  std::vector<BloodLine> lines = BloodLines(pedigree, a, b);
  if (std::optional<Relation> listed = RelationOf(table, a, b)) {
    relations.first = FromListing(*listed, pedigree.sex(b));
  } else if (!lines.empty()) {
    relations.first = FromLine(pedigree, lines.front(), b);
  }
  if (!relations.first) {
    // This return leaves relatedness at 0 and `also` empty, and byMarriage is empty too if no
    // marriage links the pair.
    relations.byMarriage = ByMarriage(pedigree, table, a, b);
    return relations;
  }
  relations.relatedness = Relatedness(pedigree, a, b);

  // A line through the first one's common ancestors, or through their
  // ancestors, is the first one again.
  std::set<std::int32_t> covered;
  // When the first relation is through a pair of grandparents, the set holds both and everyone
  // above them. A line meeting in a great-grandparent above either is then dropped, while one
  // through the other grandparents is kept if it meets nobody in the set.
  for (std::int32_t rin : relations.first->commonAncestors) {
    covered.insert(rin);
    for (std::int32_t above : pedigree.Ancestors(rin)) covered.insert(above);
  }
  for (const BloodLine& line : lines) {
    if (std::any_of(line.commonAncestors.begin(), line.commonAncestors.end(),
                    [&](std::int32_t rin) { return covered.contains(rin); })) {
      continue;
    }
    relations.also.push_back(FromLine(pedigree, line, b));
  }
  return relations;
}

}  // namespace kinspan
