#include "report/kin.h"

#include <algorithm>
#include <string_view>

#include "database/names.h"
#include "output/printer_sink.h"
#include "output/report_lines.h"
#include "output/text_sinks.h"
#include "report/code_key.h"
#include "report/index.h"
#include "report/layout.h"
#include "report/living_table.h"
#include "report/other_codes.h"
#include "report/relation.h"
#include "report/vocabulary.h"
#include "text/ascii.h"
#include "tui/message_row.h"

namespace kinspan {

namespace {

// A message on the message row, answered by any key; `blanks` columns of
// the row are blanked before and after.
void ShowMessage(Console& console, const std::string& text, int blanks) {
  ShowRowMessage(console, text, {kMessageColours, kNormalColours, blanks, blanks});
}

// Marks the numbers met while following one chain of links, so that a
// chain that comes back to a number it has passed (a damaged database)
// ends there instead of going round for ever.
class ChainGuard {
 public:
  explicit ChainGuard(std::int32_t highest)
      : stamps_(static_cast<std::size_t>(std::max(highest, 0)) + 1, 0) {}
  void Begin() {
    if (++stamp_ == 0) {
      std::fill(stamps_.begin(), stamps_.end(), 0);
      stamp_ = 1;
    }
  }
  // False when `number` was passed before in this chain.
  bool Pass(std::int32_t number) {
    std::uint32_t& stamp = stamps_[static_cast<std::size_t>(number)];
    if (stamp == stamp_) return false;
    stamp = stamp_;
    return true;
  }

 private:
  std::vector<std::uint32_t> stamps_;
  std::uint32_t stamp_ = 0;
};

class KinWalk {
 public:
  KinWalk(const ReportTargets& targets, const OutputSettings& settings, ReportWorkspace& workspace,
          KinObserver* observer)
      : targets_(targets),
        observer_(observer),
        workspace_(workspace),
        lists_(workspace.lists),
        index_(workspace.indexEntries),
        owners_(workspace.indexOwners),
        form_(targets.form),
        writer_(targets.console, settings, targets.output, targets.observer, targets.screen),
        visited_(settings.individualCount, form_.highestNumber()),
        highestMarriage_(std::clamp(settings.marriageCount, 0, form_.highestNumber())),
        rinGuard_(visited_.highestRin()),
        marriageGuard_(highestMarriage_),
        spouseGuard_(highestMarriage_),
        halfBlood_(settings.halfBlood),
        spouses_(settings.spouses) {
    // The RIN field is as wide as the highest RIN the report may list.
    writer_.rinWidth = RinFieldWidth(visited_.highestRin());
  }

  ReportResult Run(std::int32_t startRin);

 private:
  // The section being written; its heading comes before its first line.
  struct Section {
    std::string title;
    std::string side;  // of removed cousins (see CousinSide)
    std::int32_t count = 0;
    bool firstLine = true;
  };

  bool IsRin(std::int32_t rin) const { return rin >= 1 && rin <= visited_.highestRin(); }
  bool IsMarriage(std::int32_t number) const { return number >= 1 && number <= highestMarriage_; }
  // Makes the individual the current one. Returns false, the record all
  // zeros, when the file does not hold it (its header counts more
  // individuals than a file cut short holds); the caller then treats the
  // RIN like one beyond the count.
  bool ReadPerson(std::int32_t rin) { return Held(form_.TryIndividual(rin, &individual_)); }
  // Returns `rin` if the file holds that individual, else 0.
  std::int32_t Recorded(std::int32_t rin) {
    if (!IsRin(rin)) return 0;
    const IndividualRecord* record = nullptr;
    return Held(form_.TryIndividual(rin, &record)) ? rin : 0;
  }
  // Whether a look-up found its record; the first that did not is kept
  // for the caller that asked (ReportTargets::unread).
  bool Held(const Status& found) {
    if (!found.ok() && targets_.unread != nullptr && targets_.unread->ok()) {
      *targets_.unread = found;
    }
    return found.ok();
  }
  // Reads the next RIN of the input list that names an individual, and its
  // record. Returns false at the list's end.
  bool NextPerson(std::int32_t* rin) {
    while (input_ != nullptr && next_ < input_->size()) {
      *rin = (*input_)[next_++];
      if (!IsRin(*rin)) continue;
      ReadPerson(*rin);
      return true;
    }
    return false;
  }
  void ReadCouple(std::int32_t number) { (void)Held(form_.TryMarriage(number, &marriage_)); }

  // Keeps `status` if it is the first failure; returns whether it is a success.
  bool Check(const Status& status) {
    if (!status.ok() && failure_.ok()) failure_ = status;
    return status.ok();
  }
  bool Stopped() {
    if (writer_.failed()) Check(writer_.failure);
    return abandoned_ || !failure_.ok();
  }
  // Whether a key has been pressed; any key abandons the report and is
  // consumed.
  bool KeyWaiting() {
    if (targets_.console.PollKey() != kNoKey) abandoned_ = true;
    return abandoned_;
  }

  void StartSection(SectionKind kind, int generation, int depth);
  void EndSection();
  void List(std::int32_t rin, const std::string& code, RinList& list);
  void ListSpouses(std::int32_t rin, const IndividualRecord& person, std::string_view code);
  void AddSpouseEntries();
  void AddOtherCodes(std::int32_t startRin);
  // The link the next relatives listed are reached by, for the observer.
  void ReachFrom(KinLink link, std::int32_t from) { reached_ = {0, "", "", link, from, 0, 0}; }

  // Reads `from` from its start while `to`, emptied, takes what is found.
  void OpenLists(const RinList& from, RinList& to) {
    input_ = &from;
    next_ = 0;
    to.clear();
  }
  void CloseLists() { input_ = nullptr; }
  // The list found becomes the one to read from next.
  static void MoveList(RinList& from, RinList& to) {
    to.swap(from);
    from.clear();
  }

  void DescendantWalk(std::int32_t startRin);
  void AncestorWalk(std::int32_t startRin);
  bool ParentsStep(int generation);
  void AddAncestor(std::int32_t rin, const std::string& code);
  void SiblingStep(int generation);
  bool ListCollaterals(int generation, bool half);
  void CousinWalk(int generation, bool half);
  void MarkAncestralMarriages(std::int32_t startRin);
  void HalfSiblingStep(int generation);
  void CollectMarriages();
  void ChildrenGeneration(const RinList& from, RinList& to, bool descendantWalk,
                          const std::string& code);
  void ListChildren(bool descendantWalk, const std::string& code, RinList& list);
  void FollowSiblings(std::int32_t firstChild, std::int32_t leaveOut);

  ReportResult Finish();

  const ReportTargets& targets_;
  KinObserver* observer_;
  ListedRelative reached_;
  ReportWorkspace& workspace_;
  const IndividualRecord* individual_ = nullptr;  // the current records, in the form
  const MarriageRecord* marriage_ = nullptr;
  GenerationLists& lists_;
  IndexEntries& index_;
  std::vector<IndexOwner>& owners_;
  const FamilyForm& form_;
  ReportWriter writer_;
  VisitedFlags visited_;
  std::int32_t highestMarriage_;
  ChainGuard rinGuard_;
  ChainGuard marriageGuard_;
  ChainGuard spouseGuard_;
  const RinList* input_ = nullptr;
  std::size_t next_ = 0;
  std::vector<std::int32_t> chain_;
  std::vector<std::int32_t> firstChildren_;
  // With half-blood relatives: the ancestors whose parents have been
  // sought, and the marriages the starting individual or an ancestor is a
  // child of.
  const bool halfBlood_;
  std::vector<std::uint8_t> sought_;
  std::vector<std::uint8_t> ancestralMarriage_;
  std::vector<std::int32_t> marriages_;
  // With the spouses: the index entry each spouse line would give, in the
  // order of the lines; only a spouse never listed as a relative gets one.
  const bool spouses_;
  struct SpouseEntry {
    std::int32_t rin = 0;
    std::string entry;
    std::size_t surnameLength = 0;
    std::string code;  // " - sp of 1c"
  };
  std::vector<SpouseEntry> spouseEntries_;
  // With half-blood relatives: whom the walk lists, for the other
  // relationships of each in the index.
  RelativesTable listed_;
  Section section_;
  CodeKey key_;
  CalendarDate today_;
  std::shared_ptr<const LivingTable> living_;  // none when the living are shown
  bool titled_ = false;
  bool abandoned_ = false;
  Status failure_;
};

void KinWalk::StartSection(SectionKind kind, int generation, int depth) {
  section_ = Section{};
  section_.title = SectionTitle(kind, generation, depth);
  section_.side = CousinSide(kind, generation, depth);
}

void KinWalk::EndSection() {
  if (section_.count != 0) {
    WriteSectionSummary(writer_, SectionSummary(section_.count, section_.title));
  }
}

// Lists `rin`, whose record has just been read, in the current section
// and adds it to `list`.
void KinWalk::List(std::int32_t rin, const std::string& code, RinList& list) {
  WriteSectionHeading(writer_, section_.title, section_.firstLine, section_.side);
  IndexOwner owner;
  WriteRelative(writer_, form_, index_, rin, *individual_, code, living_.get(), &owner);
  owners_.push_back(std::move(owner));
  key_.Use(code);
  ++section_.count;
  visited_.Set(rin);
  list.push_back(rin);
  if (spouses_) ListSpouses(rin, *individual_, code);
  if (observer_ != nullptr || halfBlood_) {
    reached_.rin = rin;
    reached_.title = section_.title;
    reached_.code = code;
    if (observer_ != nullptr) observer_->Listed(reached_);
    if (halfBlood_) listed_.Listed(reached_);
  }
}

// The spouse lines under the line of `rin`, whose record is `person`: the
// other partner of each marriage in the order of the marriage links.
void KinWalk::ListSpouses(std::int32_t rin, const IndividualRecord& person,
                          std::string_view code) {
  const bool husband = person.sex == 'M';
  std::int32_t number = person.firstMarriage;
  spouseGuard_.Begin();
  std::vector<std::int32_t> spouses;
  while (IsMarriage(number) && spouseGuard_.Pass(number)) {
    const MarriageRecord& marriage = form_.Marriage(number);
    const std::int32_t spouse = marriage.husband == rin ? marriage.wife : marriage.husband;
    if (spouse != rin && Recorded(spouse) != 0) spouses.push_back(spouse);
    number = husband ? marriage.husbandNextMarriage : marriage.wifeNextMarriage;
  }
  const std::string of = " - sp of " + std::string(code.substr(std::min<std::size_t>(3, code.size())));
  const std::string words = "spouse of " + RelativeWords(code, person.sex);
  for (std::int32_t spouse : spouses) {
    const IndividualRecord* record = nullptr;
    if (!Held(form_.TryIndividual(spouse, &record)) || record->sex == 'D') continue;
    SpouseEntry entry{spouse, "", 0, of};
    entry.entry =
        WriteSpouse(writer_, form_, spouse, *record, living_.get(), words, &entry.surnameLength) +
        of;
    spouseEntries_.push_back(std::move(entry));
    if (writer_.failed()) return;
  }
}

// The index entries of the spouses who are no relatives, each once.
void KinWalk::AddSpouseEntries() {
  std::vector<std::uint8_t> added(static_cast<std::size_t>(visited_.highestRin()) + 1, 0);
  for (const SpouseEntry& spouse : spouseEntries_) {
    if (visited_.IsSet(spouse.rin) || added[static_cast<std::size_t>(spouse.rin)] != 0) continue;
    added[static_cast<std::size_t>(spouse.rin)] = 1;
    AddIndexEntry(index_, spouse.entry);
    owners_.push_back(IndexOwner{spouse.rin, spouse.surnameLength, true, "",
                                 {CodeWordsFor(spouse.code)}});
    key_.Use(spouse.code);
  }
}

// Each relative's further relationships, after their index entry.
void KinWalk::AddOtherCodes(std::int32_t startRin) {
  const Pedigree pedigree = Pedigree::Of(form_, visited_.highestRin(), highestMarriage_);
  const std::vector<std::string> codes = OtherCodes(pedigree, listed_, startRin);
  for (IndexOwner& owner : owners_) {
    if (owner.spouse || owner.rin < 1 || static_cast<std::size_t>(owner.rin) >= codes.size()) {
      continue;
    }
    owner.also = codes[static_cast<std::size_t>(owner.rin)];
    for (const std::string& code : AlsoCodes(owner.also)) {
      owner.codes.push_back(CodeWordsFor(code));
      key_.Use(code);
    }
  }
}

// Follows the sibling links from `firstChild` into chain_, leaving out
// one RIN (the individual whose brothers and sisters are sought). A link
// outside the database, or back to a child already passed, ends it.
void KinWalk::FollowSiblings(std::int32_t firstChild, std::int32_t leaveOut) {
  chain_.clear();
  rinGuard_.Begin();
  for (std::int32_t child = firstChild; IsRin(child) && rinGuard_.Pass(child);
       child = individual_->nextSibling) {
    if (!ReadPerson(child)) break;
    if (child != leaveOut) chain_.push_back(child);
  }
}

// The children of the individual whose record was just read: marriage by
// marriage in the order of the marriage links, and within a marriage from
// the last sibling link back to the first child.
void KinWalk::ListChildren(bool descendantWalk, const std::string& code, RinList& list) {
  std::int32_t number = individual_->firstMarriage;
  if (!IsMarriage(number)) return;
  const bool husband = individual_->sex == 'M';

  firstChildren_.clear();
  marriageGuard_.Begin();
  marriageGuard_.Pass(number);
  for (bool further = false;; further = true) {
    ReadCouple(number);
    firstChildren_.push_back(marriage_->firstChild);
    if (further && descendantWalk && KeyWaiting()) return;
    std::int32_t next = husband ? marriage_->husbandNextMarriage : marriage_->wifeNextMarriage;
    if (!IsMarriage(next) || !marriageGuard_.Pass(next)) break;
    number = next;
  }

  for (std::int32_t firstChild : firstChildren_) {
    FollowSiblings(firstChild, 0);
    for (auto child = chain_.rbegin(); child != chain_.rend(); ++child) {
      if (visited_.IsSet(*child)) continue;
      ReadPerson(*child);
      List(*child, code, list);
      if (Stopped()) return;
    }
    if (KeyWaiting()) return;
  }
}

// One generation of a walk downwards: the children of every individual in
// `from`, listed in the current section and written to `to`.
void KinWalk::ChildrenGeneration(const RinList& from, RinList& to, bool descendantWalk,
                                 const std::string& code) {
  OpenLists(from, to);
  for (std::int32_t rin = 0; NextPerson(&rin);) {
    ReachFrom(KinLink::Child, rin);
    ListChildren(descendantWalk, code, to);
    if (Stopped()) return;
  }
  if (Stopped()) return;
  CloseLists();
}

void KinWalk::DescendantWalk(std::int32_t startRin) {
  lists_.parents.assign(1, startRin);
  for (int generation = 1;; ++generation) {
    if (KeyWaiting()) return;
    StartSection(SectionKind::Descendants, generation, 0);
    ChildrenGeneration(lists_.parents, lists_.children, true,
                       RelationCode(SectionKind::Descendants, generation, 0, Parent::Father, ' '));
    if (Stopped()) return;
    EndSection();
    MoveList(lists_.children, lists_.parents);
    if (section_.count == 0) {
      lists_.parents.clear();
      return;
    }
  }
}

// Lists the parents of every individual in the children list; returns
// whether anybody new was listed.
bool KinWalk::ParentsStep(int generation) {
  StartSection(SectionKind::Ancestors, generation, 0);
  const std::string fatherCode =
      RelationCode(SectionKind::Ancestors, generation, 0, Parent::Father, 'M');
  const std::string motherCode =
      RelationCode(SectionKind::Ancestors, generation, 0, Parent::Mother, 'F');
  OpenLists(lists_.children, lists_.parents);
  for (std::int32_t rin = 0; NextPerson(&rin);) {
    if (!IsMarriage(individual_->parentsMarriage)) continue;
    ReadCouple(individual_->parentsMarriage);
    ReachFrom(KinLink::Parent, rin);
    const std::int32_t father = Recorded(marriage_->husband);
    const std::int32_t mother = Recorded(marriage_->wife);
    // The heading comes even when both parents were listed before.
    if (father != 0 || mother != 0) {
      WriteSectionHeading(writer_, section_.title, section_.firstLine, section_.side);
    }
    if (father != 0) {
      AddAncestor(father, fatherCode);
      if (Stopped()) return false;
    }
    if (mother != 0) {
      AddAncestor(mother, motherCode);
      if (Stopped()) return false;
    }
  }
  if (Stopped()) return false;
  EndSection();
  CloseLists();
  // With half-blood relatives an ancestor listed before in another section
  // still carries the walk upwards.
  return section_.count != 0 || (halfBlood_ && !lists_.parents.empty());
}

// Lists a parent not listed before and adds it to the next generation;
// with half-blood relatives a parent listed before joins that generation
// too, the first time it is met as an ancestor.
void KinWalk::AddAncestor(std::int32_t rin, const std::string& code) {
  if (!visited_.IsSet(rin)) {
    ReadPerson(rin);
    List(rin, code, lists_.parents);
  } else if (halfBlood_ && sought_[static_cast<std::size_t>(rin)] == 0) {
    lists_.parents.push_back(rin);
  }
  if (halfBlood_ && sought_[static_cast<std::size_t>(rin)] == 0) {
    sought_[static_cast<std::size_t>(rin)] = 1;
    listed_.Sought(rin, reached_.from);
    if (observer_ != nullptr) observer_->Sought(rin, reached_.from);
  }
}

// Lists the children in chain_ not listed before, from the last sibling
// link back to the first child, as collaterals of the generation (half or
// full) in the current section. False when the report has stopped.
bool KinWalk::ListCollaterals(int generation, bool half) {
  for (auto child = chain_.rbegin(); child != chain_.rend(); ++child) {
    if (visited_.IsSet(*child)) continue;
    ReadPerson(*child);
    const std::string code =
        RelationCode(SectionKind::Collaterals, generation, 0, Parent::Father, individual_->sex);
    List(*child, half ? HalfCode(code) : code, lists_.aunts);
    if (Stopped()) return false;
  }
  return true;
}

// The brothers and sisters of every individual in the children list: the
// other children of the one marriage each is a child of.
void KinWalk::SiblingStep(int generation) {
  StartSection(SectionKind::Collaterals, generation, 0);
  OpenLists(lists_.children, lists_.aunts);
  for (std::int32_t rin = 0; NextPerson(&rin);) {
    if (IsMarriage(individual_->parentsMarriage)) {
      ReadCouple(individual_->parentsMarriage);
      ReachFrom(KinLink::Sibling, rin);
      if (observer_ != nullptr || halfBlood_) {
        reached_.father = Recorded(marriage_->husband);
        reached_.mother = Recorded(marriage_->wife);
      }
      FollowSiblings(marriage_->firstChild, rin);
      if (!ListCollaterals(generation, false)) return;
    }
    if (KeyWaiting()) return;
  }
  if (Stopped()) return;
  CloseLists();
  EndSection();
}

// The descendants of the brothers and sisters just listed, depth by depth.
void KinWalk::CousinWalk(int generation, bool half) {
  for (int depth = 1;; ++depth) {
    if (KeyWaiting()) return;
    StartSection(SectionKind::CollateralDescendants, generation, depth);
    std::string code =
        RelationCode(SectionKind::CollateralDescendants, generation, depth, Parent::Father, ' ');
    if (half) {
      section_.title = HalfTitle(section_.title);
      code = HalfCode(code);
    }
    ChildrenGeneration(lists_.aunts, lists_.cousins, false, code);
    if (Stopped()) return;
    EndSection();
    MoveList(lists_.cousins, lists_.aunts);
    if (section_.count == 0) {
      lists_.aunts.clear();
      return;
    }
  }
}

// The marriages of the individual whose record was just read, in the
// order of the marriage links, into marriages_.
void KinWalk::CollectMarriages() {
  marriages_.clear();
  const bool husband = individual_->sex == 'M';
  marriageGuard_.Begin();
  for (std::int32_t number = individual_->firstMarriage;
       IsMarriage(number) && marriageGuard_.Pass(number);) {
    ReadCouple(number);
    marriages_.push_back(number);
    number = husband ? marriage_->husbandNextMarriage : marriage_->wifeNextMarriage;
  }
}

// Marks the marriages the starting individual and each ancestor are
// children of, climbing every parent link once.
void KinWalk::MarkAncestralMarriages(std::int32_t startRin) {
  std::vector<std::uint8_t> climbed(sought_.size(), 0);
  std::vector<std::int32_t> pending{startRin};
  climbed[static_cast<std::size_t>(startRin)] = 1;
  while (!pending.empty()) {
    const std::int32_t rin = pending.back();
    pending.pop_back();
    if (!ReadPerson(rin) || !IsMarriage(individual_->parentsMarriage)) continue;
    ancestralMarriage_[static_cast<std::size_t>(individual_->parentsMarriage)] = 1;
    ReadCouple(individual_->parentsMarriage);
    for (std::int32_t parent : {Recorded(marriage_->husband), Recorded(marriage_->wife)}) {
      if (parent == 0 || climbed[static_cast<std::size_t>(parent)] != 0) continue;
      climbed[static_cast<std::size_t>(parent)] = 1;
      pending.push_back(parent);
    }
  }
}

// The half brothers and sisters of generation g - 1: for each ancestor the
// parents step gave, in its order, the children of each of its marriages
// that no ancestor (nor the starting individual) is a child of, taken as
// the full step takes them.
void KinWalk::HalfSiblingStep(int generation) {
  StartSection(SectionKind::Collaterals, generation, 0);
  section_.title = HalfTitle(section_.title);
  OpenLists(lists_.parents, lists_.aunts);
  for (std::int32_t rin = 0; NextPerson(&rin);) {
    ReachFrom(KinLink::HalfSibling, rin);
    CollectMarriages();
    for (std::int32_t number : marriages_) {
      if (ancestralMarriage_[static_cast<std::size_t>(number)] != 0) continue;
      ReadCouple(number);
      FollowSiblings(marriage_->firstChild, 0);
      if (!ListCollaterals(generation, true)) return;
    }
    if (KeyWaiting()) return;
  }
  if (Stopped()) return;
  CloseLists();
  EndSection();
}

void KinWalk::AncestorWalk(std::int32_t startRin) {
  if (halfBlood_) {
    sought_.assign(static_cast<std::size_t>(visited_.highestRin()) + 1, 0);
    sought_[static_cast<std::size_t>(startRin)] = 1;
    ancestralMarriage_.assign(static_cast<std::size_t>(highestMarriage_) + 1, 0);
    MarkAncestralMarriages(startRin);
  }
  lists_.children.assign(1, startRin);
  for (int generation = 1;; ++generation) {
    if (KeyWaiting()) return;
    bool listed = ParentsStep(generation);
    if (Stopped() || KeyWaiting()) return;
    if (!listed) {
      // Nobody new: their brothers and sisters were sought before.
      lists_.children.clear();
      lists_.parents.clear();
      return;
    }
    SiblingStep(generation);
    if (Stopped()) return;
    CousinWalk(generation, false);
    if (Stopped()) return;
    if (halfBlood_) {
      HalfSiblingStep(generation);
      if (Stopped()) return;
      CousinWalk(generation, true);
      if (Stopped()) return;
    }
    // The ancestors just found are the next generation's individuals.
    MoveList(lists_.parents, lists_.children);
  }
}

ReportResult KinWalk::Run(std::int32_t startRin) {
  visited_.Clear();
  if (KeyWaiting()) return Finish();

  IndividualRecord& start = workspace_.individual;
  if (ReportResult refused =
          CheckStartingIndividual(targets_.console, form_, visited_.highestRin(), startRin, &start);
      refused.outcome != ReportOutcome::Written) {
    return refused;
  }
  individual_ = &start;

  for (RinList* list : {&lists_.parents, &lists_.children, &lists_.aunts, &lists_.cousins}) {
    list->clear();
  }
  index_.clear();
  owners_.clear();
  visited_.Set(startRin);
  const NameTexts names = ReadNameTexts(form_, *individual_);
  // The starting individual is shown as stored: the user chose them.
  const MarkedText nameLine = MarkedNameLine(names);
  if (KeyWaiting()) return Finish();

  const std::string entry = IndexName(names) + std::string(kStartingIndividualCode);
  AddIndexEntry(index_, entry);
  owners_.push_back(IndexOwner{startRin, names.surname.size(), false, "",
                               {CodeWordsFor(kStartingIndividualCode)}});
  key_.Use(kStartingIndividualCode);
  today_ = targets_.clock.Today();
  if (writer_.settings.hideLiving) {
    living_ = LivingTableOf(writer_.settings, form_, today_);
  }
  spouseEntries_.clear();
  WriteReportTitle(writer_, startRin, nameLine, today_);
  titled_ = true;
  if (spouses_) ListSpouses(startRin, start, kStartingIndividualCode);
  targets_.console.Flush();
  if (Stopped()) return Finish();

  DescendantWalk(startRin);
  if (Stopped()) return Finish();
  AncestorWalk(startRin);
  if (Stopped()) return Finish();
  FinishPrinting(writer_);
  if (Stopped()) return Finish();
  targets_.console.Flush();  // the sort of the index shows nothing for a while
  // The index's entries and codes, for a report that writes its index.
  if (!writer_.silent()) {
    if (spouses_) AddSpouseEntries();
    if (halfBlood_) AddOtherCodes(startRin);
  }
  WriteIndexOfNames(writer_, index_, workspace_.indexEntry, workspace_.arrayBlock,
                    workspace_.arrays, owners_);
  return Finish();
}

// Ends the report, which ends the printer's page and closes the report
// file, then shows the first failure, if any.
ReportResult KinWalk::Finish() {
  CloseLists();
  if (titled_) EndReport(writer_, abandoned_, key_.codes());
  if (writer_.failed()) Check(writer_.failure);

  if (!failure_.ok()) {
    ShowMessage(targets_.console, failure_.message() + ".  Hit <Enter>", kScreenColumns);
    return {ReportOutcome::Failed, failure_.message()};
  }
  if (abandoned_) return {ReportOutcome::Abandoned, ""};
  return {ReportOutcome::Written, ""};
}

}  // namespace

ReportResult CheckStartingIndividual(Console& console, const FamilyForm& form,
                                     std::int32_t individualCount, std::int32_t rin,
                                     IndividualRecord* record) {
  const std::int32_t highestRin = std::clamp(individualCount, 0, form.highestNumber());
  if (rin < 1 || rin > highestRin) {
    const std::string message = "RINs must be between 1 and " + std::to_string(highestRin);
    ShowMessage(console, message + " .  Hit <Enter>", 60);
    return {ReportOutcome::NoSuchIndividual, message};
  }
  const IndividualRecord* held = nullptr;
  const Status read = form.TryIndividual(rin, &held);
  *record = *held;
  if (!read.ok()) {
    ShowMessage(console, read.message() + ".  Hit <Enter>", kScreenColumns);
    return {ReportOutcome::NoSuchIndividual, read.message()};
  }
  if (record->sex == 'D') {
    ShowMessage(console, "Individual record is deleted.  Hit <Enter>", 60);
    return {ReportOutcome::Deleted, "Individual record is deleted."};
  }
  return {};
}

VisitedFlags::VisitedFlags(std::int32_t individualCount, std::int32_t highestNumber)
    : flags_(static_cast<std::size_t>(std::clamp(individualCount, 0, highestNumber)) + 1, 0) {}

bool VisitedFlags::IsSet(std::int32_t rin) const {
  if (rin < 0 || rin > highestRin()) return true;
  return flags_[static_cast<std::size_t>(rin)] != 0;
}

void VisitedFlags::Set(std::int32_t rin) {
  if (rin >= 0 && rin <= highestRin()) flags_[static_cast<std::size_t>(rin)] = 1;
}

void VisitedFlags::Clear() { std::fill(flags_.begin(), flags_.end(), 0); }

ReportResult RunRelativesReport(const ReportTargets& targets, std::int32_t startRin,
                                const OutputSettings& settings, ReportWorkspace& workspace,
                                KinObserver* observer) {
  KinWalk walk(targets, settings, workspace, observer);
  return walk.Run(startRin);
}

}  // namespace kinspan
