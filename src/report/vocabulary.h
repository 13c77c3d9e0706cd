#ifndef KINSPAN_REPORT_VOCABULARY_H_
#define KINSPAN_REPORT_VOCABULARY_H_

#include <string>
#include <string_view>

namespace kinspan {

// The four kinds of section the family walk produces. Each has a
// generation g (1 and up); CollateralDescendants also has a depth d.
enum class SectionKind {
  Descendants,            // g = 1 the children
  Ancestors,              // g = 1 the parents
  Collaterals,            // brothers and sisters of generation g - 1
  CollateralDescendants,  // d generations below the Collaterals of generation g
};

// Which parent an ancestor is to the child it was reached from.
enum class Parent { Father, Mother };

// The code that follows the starting individual's name in the index.
inline constexpr std::string_view kStartingIndividualCode = " - i";

// The word tables, 0 to 80 (removals 0 to 20) as they have always been,
// odd spellings and the empty generations 52 to 80 included. Beyond them
// (deep royal lines reach that far) a removal is "21 Times", an ordinal
// "81st", and a generation the ordinal of itself minus 2 followed by
// " Great Grand", as the table's own entries are built. Negative indexes
// are empty.
std::string GenerationName(int index);
std::string OrdinalName(int index);
std::string RemovalName(int index);

// "GrandChildren", " Aunts and Uncles", "Second Cousins Twice Removed" ...
// The depth matters for CollateralDescendants only.
std::string SectionTitle(SectionKind kind, int generation, int depth);

// " - gf", " - 2ggm", " - 1c1r" ... The parent matters for Ancestors only
// and the sex for Collaterals only; any sex but 'M' counts as female.
std::string RelationCode(SectionKind kind, int generation, int depth, Parent parent, char sex);

// The section of the half-blood relatives that stands beside a full one:
// "Half " before the title without its leading blanks ("Half Aunts and
// Uncles"), and "h" after the code's " - " (" - hs", " - h1c1r").
std::string HalfTitle(std::string_view title);
std::string HalfCode(std::string_view code);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_VOCABULARY_H_
