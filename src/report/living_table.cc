/*
 * Works out who may be living from the dates of people and their relatives. Each person's own
 * facts are taken first, then years are passed along the marriages: from children to their
 * parents' marriage and on to both spouses, from parents to children, and among the children of
 * one marriage. The finished facts are judged one person at a time into a table of flags. The
 * working vectors are indexed directly by RIN or marriage number, so they hold one entry more than
 * there are records, and a year of 0 means none.
 */
#include "report/living_table.h"

namespace kinspan {

namespace {

using Years = std::vector<int>;  // [RIN] or [marriage number]; 0 for none

// A negative number would become a huge index, so links read from records must pass IsPerson or
// IsMarriage before they get here.
std::size_t At(RecordNumber number) { return static_cast<std::size_t>(number); }

// The form is asked first, so a link that leads outside it never reaches the record. Sex 'D' marks
// a deleted record.
bool IsPerson(const FamilyForm& form, RecordNumber rin) {
  return form.HoldsIndividual(rin) && form.Individual(rin).sex != 'D';
}

// Marriages are numbered from 1, so a parents' link of 0 fails, as does 40 in a form that holds
// three marriages.
bool IsMarriage(const FamilyForm& form, RecordNumber number) {
  return number >= 1 && number <= form.marriagesHeld();
}

// Totals start at 0, so EarlierYear has to pass over a 0 on either side; a plain minimum would
// stay at 0 whatever was added.
void TakeEarlier(int& year, int other) { year = EarlierYear(year, other); }

// Gives each marriage's year to its husband and wife.
Years ToSpouses(const FamilyForm& form, const Years& ofMarriage) {
  Years ofPerson(At(form.individualsHeld()) + 1, 0);
  for (RecordNumber number = 1; number <= form.marriagesHeld(); ++number) {
    const MarriageRecord& marriage = form.Marriage(number);
    for (RecordNumber spouse : {marriage.husband, marriage.wife}) {
      // Someone with several marriages keeps the earliest year of them all.
      if (IsPerson(form, spouse)) TakeEarlier(ofPerson[At(spouse)], ofMarriage[At(number)]);
    }
  }
  return ofPerson;
}

// For each person, the earliest of `years` among their children.
Years EarliestOfChildren(const FamilyForm& form, const Years& years) {
  // Goes by way of the marriage, so each record is visited once. Children of 1880 and 1885 in one
  // marriage leave 1880 there, and both spouses then receive it.
  Years ofMarriage(At(form.marriagesHeld()) + 1, 0);
  for (RecordNumber rin = 1; rin <= form.individualsHeld(); ++rin) {
    const RecordNumber parents = form.Individual(rin).parentsMarriage;
    if (IsPerson(form, rin) && IsMarriage(form, parents)) {
      TakeEarlier(ofMarriage[At(parents)], years[At(rin)]);
    }
  }
  return ToSpouses(form, ofMarriage);
}

// The two earliest birth years among one marriage's children, and whose
// the earliest is, so that each child's brothers and sisters leave the
// child out.
struct TwoEarliest {
  int first = 0;
  RecordNumber firstRin = 0;
  int second = 0;

  void Add(int year, RecordNumber rin) {
    if (year == 0) return;
    if (first == 0 || year < first) {
      // The old earliest moves down before it is replaced. Adding 1890, 1880 and 1885 gives first
      // 1890, then 1880 with second 1890, then second 1885. An equal year also lands in second, so
      // each of two children born in 1880 sees the other's year.
      second = first;
      first = year;
      firstRin = rin;
    } else if (second == 0 || year < second) {
      second = year;
    }
  }
  // Only the child who supplied the earliest year gets the second one. An only child therefore
  // gets 0, and a child without a year gets the earliest.
  int Without(RecordNumber rin) const { return rin == firstRin ? second : first; }
};

void AddSiblings(const FamilyForm& form, std::vector<LifeFacts>& facts) {
  std::vector<TwoEarliest> children(At(form.marriagesHeld()) + 1);
  for (RecordNumber rin = 1; rin <= form.individualsHeld(); ++rin) {
    const RecordNumber parents = form.Individual(rin).parentsMarriage;
    if (IsPerson(form, rin) && IsMarriage(form, parents)) {
      children[At(parents)].Add(facts[At(rin)].born, rin);
    }
  }
  // A second pass, because no child can be answered until all the children of the marriage have
  // been added.
  for (RecordNumber rin = 1; rin <= form.individualsHeld(); ++rin) {
    const RecordNumber parents = form.Individual(rin).parentsMarriage;
    if (IsPerson(form, rin) && IsMarriage(form, parents)) {
      facts[At(rin)].siblingBorn = children[At(parents)].Without(rin);
    }
  }
}

void AddParents(const FamilyForm& form, std::vector<LifeFacts>& facts) {
  for (RecordNumber rin = 1; rin <= form.individualsHeld(); ++rin) {
    const RecordNumber parents = form.Individual(rin).parentsMarriage;
    if (!IsPerson(form, rin) || !IsMarriage(form, parents)) continue;
    const MarriageRecord& marriage = form.Marriage(parents);
    for (RecordNumber parent : {marriage.husband, marriage.wife}) {
      // Reads only the parent's own year, so a parent without one adds nothing, whatever is known
      // of the grandparents.
      if (IsPerson(form, parent)) TakeEarlier(facts[At(rin)].parentBorn, facts[At(parent)].born);
    }
  }
}

void AddDescendants(const FamilyForm& form, std::vector<LifeFacts>& facts) {
  Years born(facts.size(), 0);
  for (std::size_t rin = 0; rin < facts.size(); ++rin) born[rin] = facts[rin].born;
  // Each call moves the years up one generation, and its result feeds the next. A birth in 1961
  // reaches the parents, then the grandparents, then the great-grandparents, even if those between
  // have no dates. The number of rounds is fixed, so links that form a circle cannot make it run
  // on.
  const Years children = EarliestOfChildren(form, born);
  const Years grandchildren = EarliestOfChildren(form, children);
  const Years greatGrandchildren = EarliestOfChildren(form, grandchildren);
  for (std::size_t rin = 0; rin < facts.size(); ++rin) {
    facts[rin].childBorn = children[rin];
    facts[rin].grandchildBorn = grandchildren[rin];
    facts[rin].greatGrandchildBorn = greatGrandchildren[rin];
  }
}

void AddUnrecorded(const FamilyForm& form, const UnrecordedFacts& unrecorded,
                   std::vector<LifeFacts>& facts) {
  Years ofMarriage(At(form.marriagesHeld()) + 1, 0);
  // Stops at the shorter of the two lists, so an empty or short one leaves the remaining marriages
  // at 0.
  for (std::size_t number = 1;
       number < ofMarriage.size() && number < unrecorded.marriageYear.size(); ++number) {
    ofMarriage[number] = unrecorded.marriageYear[number];
  }
  const Years married = ToSpouses(form, ofMarriage);
  for (std::size_t rin = 1; rin < facts.size(); ++rin) {
    if (!IsPerson(form, static_cast<RecordNumber>(rin))) continue;
    facts[rin].married = married[rin];
    // Only ever sets the flag, so a death found in the record itself is not undone by a false
    // here.
    if (rin < unrecorded.died.size() && unrecorded.died[rin]) facts[rin].deathOrBurial = true;
  }
}

}  // namespace

std::vector<LifeFacts> GatherLifeFacts(const FamilyForm& form, const UnrecordedFacts* unrecorded) {
  std::vector<LifeFacts> facts(At(form.individualsHeld()) + 1);
  for (RecordNumber rin = 1; rin <= form.individualsHeld(); ++rin) {
    // Must come before the steps below, which read `born`. They write to separate fields and never
    // to `born`, so their own order does not matter. Deleted records keep empty facts.
    if (IsPerson(form, rin)) facts[At(rin)] = OwnFacts(form.Individual(rin));
  }
  AddDescendants(form, facts);
  AddParents(form, facts);
  AddSiblings(form, facts);
  if (unrecorded != nullptr) AddUnrecorded(form, *unrecorded, facts);
  return facts;
}

LivingTable FindLiving(const FamilyForm& form, CalendarDate today,
                       const UnrecordedFacts* unrecorded) {
  const std::vector<LifeFacts> facts = GatherLifeFacts(form, unrecorded);
  // Everyone starts as living, and entry 0, which the loop skips, stays so.
  std::vector<bool> living(facts.size(), true);
  for (std::size_t rin = 1; rin < facts.size(); ++rin) living[rin] = IsLiving(facts[rin], today);
  return LivingTable(std::move(living));
}

std::shared_ptr<const LivingTable> LivingTableOf(const OutputSettings& settings,
                                                 const FamilyForm& form, CalendarDate today) {
  // The caller's table is returned as it is, without a look at the form or the day. Otherwise each
  // call builds a new table, with no unrecorded facts taken into account.
  if (settings.living) return settings.living;
  return std::make_shared<const LivingTable>(FindLiving(form, today));
}

}  // namespace kinspan
