/*
 * Turns relationship codes into words and gathers the codes a report uses. Codes come with or
 * without their lead, so the functions strip it first and put it back only for KinshipOfCode.
 * CodeKey keeps a list for the order and a set for the duplicates, and the two must change
 * together.
 */
#include "report/code_key.h"

#include "report/relationship_words.h"

namespace kinspan {

namespace {

constexpr std::string_view kLead = " - ";
constexpr std::string_view kSpouseOf = "sp of ";

std::string_view WithoutLead(std::string_view code) {
  if (code.starts_with(kLead)) code.remove_prefix(kLead.size());
  return code;
}

}  // namespace

std::string CodeWordsOf(std::string_view code) {
  code = WithoutLead(code);
  if (code == WithoutLead(kStartingIndividualCode)) return "the starting individual";
  if (code.starts_with(kSpouseOf)) {
    // The rest is a code in its own right: "sp of i" recurses with "i". If it has no words, the
    // whole has none, rather than a bare "spouse of ".
    const std::string of = CodeWordsOf(code.substr(kSpouseOf.size()));
    return of.empty() ? "" : "spouse of " + of;
  }
  const std::optional<Kinship> kinship = KinshipOfCode(std::string(kLead) + std::string(code));
  return kinship ? RelationshipWords(*kinship) : "";
}

std::string RelativeWords(std::string_view code, char sex) {
  std::optional<Kinship> kinship = KinshipOfCode(std::string(kLead) + std::string(WithoutLead(code)));
  // The starting individual and spouses have no Kinship here, so their words come without regard
  // to `sex`.
  if (!kinship) return CodeWordsOf(code);
  if (kinship->sex != 'M' && kinship->sex != 'F') kinship->sex = sex;
  return RelationshipWords(*kinship);
}

std::string CousinSide(SectionKind kind, int generation, int depth) {
  // Collaterals of generation g stand g - 1 generations above the
  // starting individual; their descendants d below that.
  if (kind != SectionKind::CollateralDescendants || generation < 2) return "";
  // Positive is older. Generation 3 at depth 1 gives 3 - 1 - 1 = 1, one older; generation 2 at
  // depth 4 gives -3, three younger; 0 is the start's own generation.
  const int older = generation - 1 - depth;
  if (older == 0) return "";
  const int steps = older > 0 ? older : -older;
  return std::to_string(steps) + (steps == 1 ? " generation " : " generations ") +
         (older > 0 ? "older" : "younger");
}

std::vector<std::string> AlsoCodes(std::string_view also) {
  constexpr std::string_view kOpen = " (also ";
  std::vector<std::string> codes;
  if (!also.starts_with(kOpen) || !also.ends_with(')')) return codes;
  also = also.substr(kOpen.size(), also.size() - kOpen.size() - 1);
  while (!also.empty()) {
    const std::size_t comma = also.find(", ");
    codes.emplace_back(also.substr(0, comma));
    // The last code has no comma after it; without this break, npos + 2 would wrap round to 1.
    if (comma == std::string_view::npos) break;
    also.remove_prefix(comma + 2);
  }
  return codes;
}

CodeWords CodeWordsFor(std::string_view code) {
  return CodeWords{std::string(WithoutLead(code)), CodeWordsOf(code)};
}

void CodeKey::Use(std::string_view code) {
  CodeWords entry = CodeWordsFor(code);
  // The set takes its own copy before the entry is moved from below. A code without words is still
  // listed; only an empty code is dropped.
  if (entry.code.empty() || !seen_.insert(entry.code).second) return;
  codes_.push_back(std::move(entry));
}

void CodeKey::Clear() {
  codes_.clear();
  seen_.clear();
}

}  // namespace kinspan
