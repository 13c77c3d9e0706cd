#ifndef KINSPAN_REPORT_PEDIGREE_H_
#define KINSPAN_REPORT_PEDIGREE_H_

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "database/family_form.h"

namespace kinspan {

// Who is whose parent and spouse in a whole database, read once, for the
// questions that look beyond one report's walk: the blood relatives of a
// person, every relationship of a pair, the coefficient of relationship.
// RINs are 1 to highestRin(); 0 is nobody. A link to a RIN the database
// does not hold, or to a deleted record, counts as none.
class Pedigree {
 public:
  struct Marriage {
    std::int32_t husband = 0;
    std::int32_t wife = 0;
  };

  // Every individual and marriage the counts name, as the form holds
  // them; a record its file does not hold has no links, as the report
  // treats it.
  static Pedigree Of(const FamilyForm& form, std::int32_t individualCount,
                     std::int32_t marriageCount);

  std::int32_t highestRin() const { return static_cast<std::int32_t>(people_.size()) - 1; }
  bool IsPerson(std::int32_t rin) const {
    return rin >= 1 && rin <= highestRin() && people_[Slot(rin)].present;
  }
  char sex(std::int32_t rin) const { return IsPerson(rin) ? people_[Slot(rin)].sex : 0; }
  std::int32_t father(std::int32_t rin) const {
    return IsPerson(rin) ? people_[Slot(rin)].father : 0;
  }
  std::int32_t mother(std::int32_t rin) const {
    return IsPerson(rin) ? people_[Slot(rin)].mother : 0;
  }
  // The marriage `rin` is a child of, 0 for none.
  std::int32_t parentsMarriage(std::int32_t rin) const {
    return IsPerson(rin) ? people_[Slot(rin)].parentsMarriage : 0;
  }
  // The children of one person, by RIN; of a marriage, by RIN.
  std::span<const std::int32_t> children(std::int32_t rin) const;
  std::span<const std::int32_t> childrenOf(std::int32_t marriage) const;
  // The marriages of one person in the order of the marriage links.
  std::span<const std::int32_t> marriages(std::int32_t rin) const;
  Marriage marriage(std::int32_t number) const;
  // The other partner of a marriage of `rin`, 0 when none is recorded.
  std::int32_t SpouseIn(std::int32_t number, std::int32_t rin) const;

  // Every ancestor of `rin` (not `rin` itself), each once.
  std::vector<std::int32_t> Ancestors(std::int32_t rin) const;
  // Every descendant of the RINs given (not the RINs themselves), each once.
  std::vector<std::int32_t> Descendants(std::span<const std::int32_t> rins) const;
  // Everyone related to `rin` by blood: each ancestor, and each descendant
  // of an ancestor or of `rin`; not `rin` itself. By RIN.
  std::vector<std::int32_t> BloodRelatives(std::int32_t rin) const;

 private:
  struct Person {
    bool present = false;
    char sex = 0;
    std::int32_t father = 0;
    std::int32_t mother = 0;
    std::int32_t parentsMarriage = 0;
  };
  static std::size_t Slot(std::int32_t n) { return static_cast<std::size_t>(n); }
  void LinkLists();
  // One list per owner, stored end to end.
  struct Lists {
    std::vector<std::size_t> begin;  // owner n's items are [begin[n], begin[n + 1])
    std::vector<std::int32_t> items;
    std::span<const std::int32_t> Of(std::int32_t owner) const;
  };

  std::vector<Person> people_{1};
  std::vector<Marriage> marriages_{1};
  Lists children_;
  Lists marriageChildren_;
  Lists personMarriages_;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_PEDIGREE_H_
