/*
 * Turns the pointers between INDI and FAM records into numbers, and those into the chains of
 * out_.records. AssignRins numbers the people and IndexXrefs maps cross-references to positions;
 * ResolvePointers needs both. ReadFamilies takes the families' own HUSB, WIFE and CHIL lines into
 * family_, and ReadPeopleLinks then adds what FAMC and FAMS lines say beyond them, so it must come
 * second. ChildrenInLinkOrder settles one family per child, LinkChildren writes that result, and
 * LinkMarriages chains the spouses. A family's number is its position in families_ plus one; 0
 * stands for no person or no family.
 */
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "import/gedcom_reading.h"
#include "text/numbers.h"

namespace kinspan::gedcom {

namespace {

// "@I12@" -> "I12"; nothing for a value that is not a pointer.
std::optional<std::string_view> PointerTarget(std::string_view value) {
  while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  // At least one character must stand between the signs, so "@@" is no pointer.
  if (value.size() < 3 || value.front() != '@' || value.back() != '@') return std::nullopt;
  return value.substr(1, value.size() - 2);
}

// The number of an "I<number>" cross-reference, when it is one up to
// `highest`; else 0.
std::int32_t XrefNumber(std::string_view xref, std::int64_t highest) {
  // 0 is free to mean "no number" because RINs start at 1; "I0" therefore counts as not numbered.
  if (xref.empty() || (xref[0] != 'I' && xref[0] != 'i')) return 0;
  std::optional<std::uint64_t> number =
      ParseStrictUnsigned(xref.substr(1), xref.size(), static_cast<std::uint64_t>(highest));
  return number ? static_cast<std::int32_t>(*number) : 0;
}

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The @I<n>@ numbers when every INDI has one, all different, and the
// highest is in reach; else the order of the file.
void Reading::AssignRins() {
  const auto count = static_cast<std::int64_t>(people_.size());
  // The bound keeps the tables below in proportion to the file: one stray @I900000000@ must not
  // size them. Past kMaxRecordNumber people, numbers may run to twice the count, so 50,000 people
  // could use up to 100,000, if maxRecords allows it.
  const std::int64_t highest = count <= kMaxRecordNumber
                                   ? kMaxRecordNumber
                                   : std::min<std::int64_t>(2 * count, options_.maxRecords);
  rins_.assign(people_.size(), 0);
  bool numbered = !people_.empty();
  std::vector<bool> taken;
  if (numbered) taken.assign(static_cast<std::size_t>(highest) + 1, false);
  // One missing, repeated or too high number ends the loop and drops the numbering for everybody:
  // I3, I1, I3 become 1, 2, 3. The numbers already stored are overwritten by the next loop.
  for (std::size_t i = 0; i < people_.size() && numbered; ++i) {
    const std::int32_t number = XrefNumber(Xref(people_[i]), highest);
    numbered = number != 0 && !taken[static_cast<std::size_t>(number)];
    if (numbered) taken[static_cast<std::size_t>(number)] = true;
    rins_[i] = number;
  }
  out_.rinsFromXrefs = numbered;
  most_ = 0;
  for (std::size_t i = 0; i < people_.size(); ++i) {
    if (!numbered) rins_[i] = static_cast<std::int32_t>(i) + 1;
    most_ = std::max(most_, rins_[i]);
  }
  // The inverse of rins_, with -1 where a number is unused. RINs 5 and 2 give most_ 5 and the
  // entries -1, -1, 1, -1, -1, 0.
  indexOfRin_.assign(static_cast<std::size_t>(most_) + 1, -1);
  for (std::size_t i = 0; i < people_.size(); ++i) {
    indexOfRin_[static_cast<std::size_t>(rins_[i])] = static_cast<std::int32_t>(i);
  }
  out_.records.individualCount = static_cast<std::int32_t>(people_.size());
  // Entry 0 belongs to no family, so that a marriage's number is also its index.
  out_.records.marriages.assign(families_.size() + 1, MarriageRecord{});
}

// The cross-references of people and families; a second record with
// one is warned about, and pointers go to the first.
void Reading::IndexXrefs() {
  for (auto [records, index, what] : {std::tuple(&people_, &rinOf_, "a second INDI "),
                                      std::tuple(&families_, &familyOf_, "a second FAM ")}) {
    std::vector<std::size_t> duplicates;
    const std::vector<KeptRecord>& list = *records;
    // Build reports the positions whose cross-reference was already taken; the records stay in
    // their list and keep their own links, but no pointer leads to them.
    index->Build(
        list.size(), [this, &list](std::size_t i) { return Xref(list[i]); }, &duplicates);
    for (std::size_t i : duplicates) {
      warnings_.Add(WarningKind::DuplicateRecord, list[i].line,
                    what + Named(list[i]) + "; pointers go to the first");
    }
  }
}

// Every pointer's record, looked up on the parts' threads.
void Reading::ResolvePointers() {
  // Each part changes its own pointers and reads the shared indexes and rins_. warnings_ is not
  // touched here: a pointer that fails keeps -1, and Resolved warns when the link is read.
  ForEachPart([&](Part& part) {
    part.pointers.ForEach([&](PointerLine& pointer) {
      const bool toFamily = pointer.tag == PointerTag::Famc || pointer.tag == PointerTag::Fams;
      pointer.target = -1;
      // A value that is no pointer at all also stays at -1. VOID is tried after the lookup, so a
      // record that really has that cross-reference wins.
      if (std::optional<std::string_view> target = PointerTarget(part.bytes.Text(pointer.value))) {
        // Both indexes give a position in their list, rinOf_ too; the RIN comes from rins_, and a
        // family's number is the position plus one.
        const std::int32_t record = (toFamily ? familyOf_ : rinOf_).Find(*target);
        if (record >= 0) {
          pointer.target = toFamily ? record + 1 : rins_[static_cast<std::size_t>(record)];
        }
        // GEDCOM 7's null pointer: a link known not to be there.
        if (pointer.target < 0 && *target == "VOID") pointer.target = 0;
      }
    });
  });
}

// The pointer's record, 0 with a warning when it names none.
std::int32_t Reading::Resolved(const KeptRecord& record, const PointerLine& pointer) {
  // A target of 0 is the null pointer and passes without a warning; -1 is what failed to resolve.
  if (pointer.target >= 0) return pointer.target;
  const bool toFamily = pointer.tag == PointerTag::Famc || pointer.tag == PointerTag::Fams;
  warnings_.Add(WarningKind::MissingRecord, pointer.line,
                std::string(TagName(pointer.tag)) + " " + TidyText(Value(record, pointer)) +
                    ": no such " + (toFamily ? "FAM" : "INDI"));
  return 0;
}

// Fills family_ from the FAM records alone. The first HUSB and the first WIFE that resolve take
// the places; a CHIL repeated within the family is ignored without a warning.
void Reading::ReadFamilies() {
  family_.resize(families_.size());
  for (std::size_t f = 0; f < families_.size(); ++f) {
    const KeptRecord& record = families_[f];
    FamilyLinks& family = family_[f];
    for (std::uint32_t p = 0; p < record.pointers; ++p) {
      const PointerLine& pointer = Pointer(record, p);
      const std::int32_t rin = Resolved(record, pointer);
      if (rin == 0) continue;
      if (pointer.tag == PointerTag::Chil) {
        const bool listed = std::any_of(family.children.begin(), family.children.end(),
                                        [&](const auto& child) { return child.first == rin; });
        // The line is kept with the child for the warning ChildrenInLinkOrder may give later.
        if (!listed) family.children.emplace_back(rin, pointer.line);
        continue;
      }
      const bool husband = pointer.tag == PointerTag::Husb;
      std::int32_t& slot = husband ? family.husband : family.wife;
      const std::int32_t other = husband ? family.wife : family.husband;
      // Nobody may fill both places: LinkMarriages picks the side of a marriage by comparing the
      // husband with the RIN, so such a person's wife side would not be chained. HUSB @I1@
      // followed by WIFE @I1@ leaves the wife at 0.
      if (slot != 0 || other == rin) {
        warnings_.Add(
            WarningKind::ExtraLink, pointer.line,
            std::string("a second ") + TagName(pointer.tag) + " in " + Named(record) + " left out");
      } else {
        slot = rin;
      }
    }
  }
}

// Reads FAMC and FAMS lines against family_ and makes both sides agree. The marriages of all
// people lie end to end in spouses_, person i's from spouseStart_[i] up to spouseStart_[i + 1]:
// lists {2, 5} and {5} give spouses_ 2, 5, 5 and spouseStart_ 0, 2, 3.
void Reading::ReadPeopleLinks() {
  firstChildOf_.assign(people_.size(), 0);
  spouseStart_.assign(people_.size() + 1, 0);
  std::vector<std::int32_t> childOf;
  std::vector<std::int32_t> spouseIn;
  for (std::size_t i = 0; i < people_.size(); ++i) {
    const KeptRecord& person = people_[i];
    const std::int32_t rin = rins_[i];
    childOf.clear();
    spouseIn.clear();
    for (std::uint32_t p = 0; p < person.pointers; ++p) {
      const PointerLine& pointer = Pointer(person, p);
      const bool famc = pointer.tag == PointerTag::Famc;
      const std::int32_t number = Resolved(person, pointer);
      if (number == 0) continue;
      FamilyLinks& family = family_[static_cast<std::size_t>(number) - 1];
      std::vector<std::int32_t>& list = famc ? childOf : spouseIn;
      // A second line naming the same family in the same role would put the marriage into the
      // chain twice.
      if (Contains(list, number)) continue;
      // The family is made to list the child, so the family firstChildOf_ names is sure to have
      // the child among its children.
      if (famc) {
        const bool listed = std::any_of(family.children.begin(), family.children.end(),
                                        [&](const auto& child) { return child.first == rin; });
        if (!listed) {
          warnings_.Add(WarningKind::InconsistentLink, pointer.line,
                        Named(families_[static_cast<std::size_t>(number) - 1]) + " does not list " +
                            Named(person) + " as a child; added at the end");
          family.children.emplace_back(rin, pointer.line);
        }
      } else if (family.husband != rin && family.wife != rin &&
                 !TakeSpouseSlot(number, i, pointer)) {
        // A marriage with no place for the person must stay out of the list, as LinkMarriages
        // takes anyone who is not the husband for the wife.
        continue;
      }
      list.push_back(number);
    }
    if (!childOf.empty()) firstChildOf_[i] = childOf.front();
    spouses_.insert(spouses_.end(), spouseIn.begin(), spouseIn.end());
    spouseStart_[i + 1] = static_cast<std::uint32_t>(spouses_.size());
  }
}

// A FAMS that its family does not answer: the person takes the free
// place of the family, the husband's for a man.
bool Reading::TakeSpouseSlot(std::int32_t number, std::size_t index, const PointerLine& pointer) {
  FamilyLinks& family = family_[static_cast<std::size_t>(number) - 1];
  const KeptRecord& person = people_[index];
  // individuals is numbered within its part, people_ across all parts, hence the subtraction.
  const char sex = parts_[person.part].individuals[index - firstPersonOf_[person.part]].sex;
  std::int32_t* slot = nullptr;
  // With both places free a woman falls through to the wife's and anyone else, unknown sex
  // included, becomes the husband. With one place free the person gets that one, whatever the sex.
  if (family.husband == 0 && (sex != 'F' || family.wife != 0)) slot = &family.husband;
  if (!slot && family.wife == 0) slot = &family.wife;
  const std::string who = Named(people_[index]);
  const std::string where = Named(families_[static_cast<std::size_t>(number) - 1]);
  if (!slot) {
    warnings_.Add(WarningKind::ExtraLink, pointer.line,
                  where + " has a husband and a wife already; " + who + " left out of it");
    return false;
  }
  warnings_.Add(WarningKind::InconsistentLink, pointer.line,
                where + " does not list " + who + " as a spouse; added");
  *slot = rins_[index];
  return true;
}

// A child's one nextSibling can serve one chain only: the family of the
// first FAMC (or, with none, the first family naming the child) keeps
// the child. The chain runs from the last child back to the first.
std::vector<std::vector<std::int32_t>> Reading::ChildrenInLinkOrder() {
  // The first pass settles each child's family before the second removes anything. If F1 and F2
  // both list a child whose first FAMC is F2, F2 keeps the child and F1 gets the warning; with no
  // FAMC, F1 would keep it.
  std::vector<std::int32_t> parentsOf(indexOfRin_.size(), 0);  // [rin]
  for (std::size_t f = 0; f < family_.size(); ++f) {
    for (const auto& [rin, line] : family_[f].children) {
      std::int32_t& parents = parentsOf[static_cast<std::size_t>(rin)];
      if (parents == 0) {
        const std::int32_t first = firstChildOf_[IndexOf(rin)];
        parents = first != 0 ? first : static_cast<std::int32_t>(f) + 1;
      }
    }
  }
  std::vector<std::vector<std::int32_t>> children(family_.size());
  for (std::size_t f = 0; f < family_.size(); ++f) {
    const auto number = static_cast<std::int32_t>(f) + 1;
    std::vector<std::int32_t>& kept = children[f];
    for (const auto& [rin, line] : family_[f].children) {
      const std::int32_t parents = parentsOf[static_cast<std::size_t>(rin)];
      // Never 0 here, as the first pass gave a family to every child listed.
      if (parents != number) {
        warnings_.Add(WarningKind::ExtraLink, line,
                      Named(people_[IndexOf(rin)]) + " is a child of " +
                          Named(families_[static_cast<std::size_t>(parents) - 1]) +
                          " first; left out of " + Named(families_[f]));
        continue;
      }
      kept.push_back(rin);
    }
    // Children in file order 3, 5, 8 come out as 8, 5, 3.
    std::reverse(kept.begin(), kept.end());
    // Assigning a new vector gives the memory back, which clear() need not do. The family's
    // children are gone after this, so the function can run only once; husband and wife stay for
    // LinkMarriages.
    family_[f].children = std::vector<std::pair<std::int32_t, int>>();
  }
  return children;
}

// Each marriage's firstChild and, child to child, nextSibling; each
// child's parentsMarriage.
void Reading::LinkChildren(const std::vector<std::vector<std::int32_t>>& children) {
  // individuals is indexed by RIN and must already reach the highest one. The list 8, 5, 3 gives
  // firstChild 8, then 8 to 5, 5 to 3, and 3 ends with 0. A child stands in one list at most, so
  // no link is written twice.
  GedcomRecords& records = out_.records;
  for (std::size_t m = 0; m < children.size(); ++m) {
    const std::vector<std::int32_t>& list = children[m];
    records.marriages[m + 1].firstChild = list.empty() ? 0 : list.front();
    for (std::size_t c = 0; c < list.size(); ++c) {
      IndividualRecord& child = records.individuals[static_cast<std::size_t>(list[c])];
      child.parentsMarriage = static_cast<std::int32_t>(m) + 1;
      child.nextSibling = c + 1 < list.size() ? list[c + 1] : 0;
    }
  }
}

// Each person's marriages in FAMS order, then any family naming them
// that their FAMS lines left out, chained through the person's side of
// each.
void Reading::LinkMarriages() {
  GedcomRecords& records = out_.records;
  std::vector<std::pair<std::int32_t, std::int32_t>> unlisted;  // RIN, marriage
  for (std::size_t f = 0; f < family_.size(); ++f) {
    const auto number = static_cast<std::int32_t>(f) + 1;
    MarriageRecord& marriage = records.marriages[f + 1];
    marriage.husband = family_[f].husband;
    marriage.wife = family_[f].wife;
    for (std::int32_t rin : {marriage.husband, marriage.wife}) {
      if (rin == 0) continue;
      const std::size_t i = IndexOf(rin);
      const auto begin = spouses_.begin() + spouseStart_[i];
      const auto end = spouses_.begin() + spouseStart_[i + 1];
      // Happens when a HUSB or WIFE line names someone who has no FAMS line for that family.
      if (std::find(begin, end, number) == end) unlisted.emplace_back(rin, number);
    }
  }
  // Sorted by RIN so that the loop below can walk it alongside the people; stable, so one person's
  // extra marriages stay in the order of the families.
  std::stable_sort(unlisted.begin(), unlisted.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto extra = unlisted.begin();
  std::vector<std::int32_t> chain;
  for (std::size_t rin = 1; rin < indexOfRin_.size(); ++rin) {
    chain.clear();
    // Unused numbers have no position in people_, so IndexOf must not be asked about them.
    if (indexOfRin_[rin] >= 0) {
      const std::size_t i = IndexOf(static_cast<std::int32_t>(rin));
      chain.assign(spouses_.begin() + spouseStart_[i], spouses_.begin() + spouseStart_[i + 1]);
    }
    for (; extra != unlisted.end() && static_cast<std::size_t>(extra->first) == rin; ++extra) {
      chain.push_back(extra->second);
    }
    if (chain.empty()) continue;
    records.individuals[rin].firstMarriage = chain.front();
    // A marriage lies in two chains, the husband's and the wife's, each with its own next field.
    // For a man with marriages 2 and 5, firstMarriage is 2 and marriage 2 gets husbandNextMarriage
    // 5; the last one's field is left as it was.
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
      MarriageRecord& marriage = records.marriages[static_cast<std::size_t>(chain[k])];
      (marriage.husband == static_cast<std::int32_t>(rin) ? marriage.husbandNextMarriage
                                                          : marriage.wifeNextMarriage) =
          chain[k + 1];
    }
  }
}

}  // namespace kinspan::gedcom
