/*
 * Turns the form's linked individual and marriage records into arrays indexed by record number,
 * then answers family questions from those arrays without going back to the form. Of reads people
 * first, then marriages, then copies each child's parents from its marriage, and last calls
 * LinkLists to turn the parent links round into child lists. Slot 0 stands for nobody in both
 * arrays, so a link of 0 is still a valid index. Ancestors climbs the father and mother links,
 * Descendants goes down the child lists, and BloodRelatives joins the two.
 */
#include "report/pedigree.h"

#include <algorithm>
#include <string_view>

#include "database/records.h"

namespace kinspan {
// Owner n needs both begin[n] and begin[n + 1], so with begin holding {0, 0, 2, 3} the owners are
// 0 to 2, and owner 1 gets items 0 and 1. An owner outside that range gets an empty span. The span
// points into items and is valid only while that vector is unchanged.
std::span<const std::int32_t> Pedigree::Lists::Of(std::int32_t owner) const {
  if (owner < 0 || static_cast<std::size_t>(owner) + 1 >= begin.size()) return {};
  const auto slot = static_cast<std::size_t>(owner);
  return std::span<const std::int32_t>(items).subspan(begin[slot], begin[slot + 1] - begin[slot]);
}

Pedigree Pedigree::Of(const FamilyForm& form, std::int32_t individualCount,
                      std::int32_t marriageCount) {
  Pedigree pedigree;
  // The form's highest number caps a count that is too large, and a negative count becomes 0,
  // which leaves just slot 0.
  const std::int32_t people = std::clamp(individualCount, 0, form.highestNumber());
  const std::int32_t marriages = std::clamp(marriageCount, 0, form.highestNumber());
  pedigree.people_.resize(Slot(people) + 1);
  pedigree.marriages_.resize(Slot(marriages) + 1);
  std::vector<std::int32_t> firstMarriage(Slot(people) + 1, 0);
  for (std::int32_t rin = 1; rin <= people; ++rin) {
    if (!form.HoldsIndividual(rin)) break;
    const IndividualRecord& record = form.Individual(rin);
    // A skipped record keeps its default Person, so present stays false and IsPerson turns away
    // links to it.
    if (record.sex == 'D') continue;
    Person& person = pedigree.people_[Slot(rin)];
    person.present = true;
    person.sex = record.sex;
    if (record.parentsMarriage >= 1 && record.parentsMarriage <= marriages) {
      person.parentsMarriage = record.parentsMarriage;
    }
    firstMarriage[Slot(rin)] = record.firstMarriage;
  }
  for (std::int32_t number = 1; number <= marriages; ++number) {
    if (!form.HoldsMarriage(number)) break;
    const MarriageRecord& record = form.Marriage(number);
    Marriage& marriage = pedigree.marriages_[Slot(number)];
    // IsPerson reads the flags set by the loop above, so people must be loaded before marriages. A
    // partner who is deleted or out of range becomes 0.
    marriage.husband = pedigree.IsPerson(record.husband) ? record.husband : 0;
    marriage.wife = pedigree.IsPerson(record.wife) ? record.wife : 0;
  }
  for (Person& person : pedigree.people_) {
    if (person.parentsMarriage == 0) continue;
    person.father = pedigree.marriages_[Slot(person.parentsMarriage)].husband;
    person.mother = pedigree.marriages_[Slot(person.parentsMarriage)].wife;
  }

  // Each person's marriages along the links from the first, as the
  // report follows them; a link back to one passed ends the chain.
  std::vector<std::vector<std::int32_t>> chains(Slot(people) + 1);
  for (std::int32_t rin = 1; rin <= people; ++rin) {
    std::vector<std::int32_t>& chain = chains[Slot(rin)];
    for (std::int32_t number = firstMarriage[Slot(rin)];
         number >= 1 && number <= marriages &&
         std::find(chain.begin(), chain.end(), number) == chain.end();) {
      const MarriageRecord& record = form.Marriage(number);
      // The chain ends at a marriage that does not name this person, since neither of its next
      // links would then be theirs.
      if (record.husband != rin && record.wife != rin) break;
      chain.push_back(number);
      number = record.husband == rin ? record.husbandNextMarriage : record.wifeNextMarriage;
    }
  }
  pedigree.personMarriages_.begin.assign(1, 0);
  for (const std::vector<std::int32_t>& chain : chains) {
    pedigree.personMarriages_.items.insert(pedigree.personMarriages_.items.end(), chain.begin(),
                                           chain.end());
    pedigree.personMarriages_.begin.push_back(pedigree.personMarriages_.items.size());
  }
  pedigree.LinkLists();
  return pedigree;
}

// The children of each person and of each marriage, from the children's
// own links.
void Pedigree::LinkLists() {
  std::vector<std::vector<std::int32_t>> byParent(people_.size());
  std::vector<std::vector<std::int32_t>> byMarriage(marriages_.size());
  // Taking RINs in rising order leaves each child list sorted by RIN.
  for (std::int32_t rin = 1; rin <= highestRin(); ++rin) {
    const Person& person = people_[Slot(rin)];
    if (person.parentsMarriage == 0) continue;
    byMarriage[Slot(person.parentsMarriage)].push_back(rin);
    for (std::int32_t parent : {person.father, person.mother}) {
      // A person recorded as their own parent is left out of their own child list, though father()
      // or mother() still returns the link.
      if (parent != 0 && parent != rin) byParent[Slot(parent)].push_back(rin);
    }
  }
  auto flatten = [](const std::vector<std::vector<std::int32_t>>& lists, Lists* out) {
    out->begin.assign(1, 0);
    out->items.clear();
    for (const std::vector<std::int32_t>& list : lists) {
      out->items.insert(out->items.end(), list.begin(), list.end());
      out->begin.push_back(out->items.size());
    }
  };
  flatten(byParent, &children_);
  flatten(byMarriage, &marriageChildren_);
}

std::span<const std::int32_t> Pedigree::children(std::int32_t rin) const {
  return children_.Of(rin);
}

std::span<const std::int32_t> Pedigree::childrenOf(std::int32_t marriage) const {
  return marriageChildren_.Of(marriage);
}

std::span<const std::int32_t> Pedigree::marriages(std::int32_t rin) const {
  return personMarriages_.Of(rin);
}

Pedigree::Marriage Pedigree::marriage(std::int32_t number) const {
  if (number < 1 || Slot(number) >= marriages_.size()) return {};
  return marriages_[Slot(number)];
}

std::int32_t Pedigree::SpouseIn(std::int32_t number, std::int32_t rin) const {
  const Marriage m = marriage(number);
  if (m.husband == rin) return m.wife;
  if (m.wife == rin) return m.husband;
  return 0;
}

std::vector<std::int32_t> Pedigree::Ancestors(std::int32_t rin) const {
  std::vector<std::uint8_t> seen(people_.size(), 0);
  std::vector<std::int32_t> found;
  std::vector<std::int32_t> pending{rin};
  // Marking the start keeps it out of the result when a loop in the links leads back to it.
  if (IsPerson(rin)) seen[Slot(rin)] = 1;
  while (!pending.empty()) {
    const std::int32_t next = pending.back();
    pending.pop_back();
    for (std::int32_t parent : {father(next), mother(next)}) {
      if (parent == 0 || seen[Slot(parent)] != 0) continue;
      seen[Slot(parent)] = 1;
      found.push_back(parent);
      pending.push_back(parent);
    }
  }
  return found;
}

std::vector<std::int32_t> Pedigree::BloodRelatives(std::int32_t rin) const {
  std::vector<std::int32_t> line = Ancestors(rin);
  // Descendants leaves out the RINs it is given, so the ancestors have to be put in from their own
  // list.
  std::vector<std::int32_t> blood = line;
  line.push_back(rin);
  for (std::int32_t descendant : Descendants(line)) blood.push_back(descendant);
  std::sort(blood.begin(), blood.end());
  blood.erase(std::unique(blood.begin(), blood.end()), blood.end());
  std::erase(blood, rin);
  return blood;
}

std::vector<std::int32_t> Pedigree::Descendants(std::span<const std::int32_t> rins) const {
  std::vector<std::uint8_t> seen(people_.size(), 0);
  std::vector<std::int32_t> pending;
  for (std::int32_t rin : rins) {
    if (!IsPerson(rin)) continue;
    // Starting RINs are marked before the walk, so one that descends from another is not reported.
    seen[Slot(rin)] = 1;
    pending.push_back(rin);
  }
  std::vector<std::int32_t> found;
  while (!pending.empty()) {
    const std::int32_t next = pending.back();
    pending.pop_back();
    for (std::int32_t child : children(next)) {
      if (seen[Slot(child)] != 0) continue;
      seen[Slot(child)] = 1;
      found.push_back(child);
      pending.push_back(child);
    }
  }
  return found;
}

}  // namespace kinspan
