#ifndef KINSPAN_REPORT_RELATIONSHIP_WORDS_H_
#define KINSPAN_REPORT_RELATIONSHIP_WORDS_H_

#include <optional>
#include <string>
#include <string_view>

#include "report/vocabulary.h"

namespace kinspan {

// One relationship as a section of the report states it.
struct Kinship {
  SectionKind kind = SectionKind::Descendants;
  int generation = 1;
  int depth = 0;      // CollateralDescendants only
  char sex = ' ';     // 'M', 'F'; anything else is not known
  bool half = false;  // Collaterals and CollateralDescendants only
  bool operator==(const Kinship&) const = default;
};

// The relationship as people say it: "father", "2nd great-grandfather",
// "great-grandaunt", "half-sister", "half first cousin", "first cousin
// twice removed". A sex that is not known gives "parent", "sibling",
// "aunt or uncle" and the like.
std::string RelationshipWords(const Kinship& kinship);

// The relationship an index code names (" - 2ggf", " - hs", " - h1c1r"),
// with the sex the code tells (ancestors and collaterals; ' ' for the
// rest); none for a code of no section. A cousin code that is removed
// names two sections of one title; the one younger than the starting
// individual is given.
std::optional<Kinship> KinshipOfCode(std::string_view code);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_RELATIONSHIP_WORDS_H_
