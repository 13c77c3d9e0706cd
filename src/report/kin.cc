#include "report/kin.h"

#include <algorithm>
#include <string_view>

#include "database/names.h"
#include "database/readers.h"
#include "host/message_row.h"
#include "report/layout.h"
#include "report/report_lock.h"
#include "report/vocabulary.h"
#include "report/work_files.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

// RINs and marriage numbers are 16-bit in the database.
constexpr std::int32_t kHighestNumber = 32767;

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
  KinWalk(const ReportTargets& targets, OutputSettings& settings, ReportWorkspace& workspace,
          KinObserver* observer)
      : targets_(targets),
        observer_(observer),
        workspace_(workspace),
        individual_(workspace.individual),
        marriage_(workspace.marriage),
        databaseDir_(TrimTrailingBlanks(settings.databaseDir)),
        writer_(targets.console, targets.printer, targets.reportFile, settings),
        visited_(settings.individualCount),
        highestMarriage_(std::clamp(settings.marriageCount, 0, kHighestNumber)),
        rinGuard_(visited_.highestRin()),
        marriageGuard_(highestMarriage_) {}

  ReportResult Run(std::int32_t startRin);

 private:
  // The section being written; its heading comes before its first line.
  struct Section {
    std::string title;
    std::string centred;
    std::int32_t count = 0;
    bool firstLine = true;
  };

  bool IsRin(std::int32_t rin) const { return rin >= 1 && rin <= visited_.highestRin(); }
  bool IsMarriage(std::int32_t number) const { return number >= 1 && number <= highestMarriage_; }
  std::string WorkPath(const char* name) const { return work_.prefix + name; }
  // Reads the individual into the workspace. Returns false, leaving the
  // record all zeros, when the file does not hold it (its header counts
  // more individuals than a file cut short holds); the caller then treats
  // the RIN like one beyond the count.
  bool ReadPerson(std::int32_t rin) {
    return TryReadIndividual(targets_.files, databaseDir_, rin, &individual_).ok();
  }
  // Returns `rin` if the file holds that individual, else 0.
  std::int32_t Recorded(std::int32_t rin) {
    if (!IsRin(rin)) return 0;
    IndividualRecord record;
    return TryReadIndividual(targets_.files, databaseDir_, rin, &record).ok() ? rin : 0;
  }
  // Reads the next RIN of the input list that names an individual, and its
  // record. Returns false at the list's end or when the list cannot be read.
  bool NextPerson(std::int32_t* rin) {
    for (;;) {
      bool atEnd = false;
      if (!Check(input_.Next(rin, &atEnd)) || atEnd) return false;
      if (!IsRin(*rin)) continue;
      ReadPerson(*rin);
      return true;
    }
  }
  void ReadCouple(std::int32_t number) {
    marriage_ = ReadMarriage(targets_.files, databaseDir_, number);
  }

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
  void List(std::int32_t rin, const std::string& code, RinListWriter& list);
  // The link the next relatives listed are reached by, for the observer.
  void ReachFrom(KinLink link, std::int32_t from) { reached_ = {0, "", "", link, from, 0, 0}; }

  bool OpenLists(const char* from, const char* to);
  bool CloseLists();
  bool RenameList(const char* from, const char* to) {
    return Check(WorkFileStatus(targets_.files.Rename(WorkPath(from), WorkPath(to))));
  }
  bool RemoveList(const char* name) {
    return Check(RemoveIfPresent(targets_.files, WorkPath(name)));
  }
  static Status WorkFileStatus(const Status& status) {
    return status.ok() ? status : Status::Failure("Work file " + status.message());
  }

  void DescendantWalk(std::int32_t startRin);
  void AncestorWalk(std::int32_t startRin);
  bool ParentsStep(int generation);
  void SiblingStep(int generation);
  void CousinWalk(int generation);
  void ChildrenGeneration(const char* from, const char* to, bool descendantWalk,
                          const std::string& code);
  void ListChildren(bool descendantWalk, const std::string& code, RinListWriter& list);
  void FollowSiblings(std::int32_t firstChild, std::int32_t leaveOut);

  ReportResult Finish();

  const ReportTargets& targets_;
  KinObserver* observer_;
  ListedRelative reached_;
  ReportWorkspace& workspace_;
  IndividualRecord& individual_;
  MarriageRecord& marriage_;
  std::string databaseDir_;
  ReportWriter writer_;
  VisitedFlags visited_;
  std::int32_t highestMarriage_;
  ChainGuard rinGuard_;
  ChainGuard marriageGuard_;
  ReportLock lock_;
  WorkDirectory work_;
  bool workOpen_ = false;
  RinListReader input_;
  RinListWriter output_;
  std::vector<std::int32_t> chain_;
  std::vector<std::int16_t> firstChildren_;
  Section section_;
  std::int32_t entryCount_ = 0;
  bool abandoned_ = false;
  Status failure_;
};

void KinWalk::StartSection(SectionKind kind, int generation, int depth) {
  section_ = Section{};
  section_.title = SectionTitle(kind, generation, depth);
  section_.centred = Centre(section_.title);
}

void KinWalk::EndSection() {
  if (section_.count != 0) {
    WriteSectionSummary(writer_, SectionSummary(section_.count, section_.title));
  }
}

// Lists `rin`, whose record has just been read, in the current section
// and adds it to `list`.
void KinWalk::List(std::int32_t rin, const std::string& code, RinListWriter& list) {
  WriteSectionHeading(writer_, section_.centred, section_.firstLine);
  ++entryCount_;
  Check(WriteRelative(writer_, targets_.files, databaseDir_, work_.prefix, rin, individual_, code));
  ++section_.count;
  visited_.Set(rin);
  Check(list.Add(rin));
  if (observer_ != nullptr) {
    reached_.rin = rin;
    reached_.title = section_.title;
    reached_.code = code;
    observer_->Listed(reached_);
  }
}

bool KinWalk::OpenLists(const char* from, const char* to) {
  return Check(input_.Open(targets_.files, WorkPath(from))) &&
         Check(output_.Open(targets_.files, WorkPath(to)));
}

bool KinWalk::CloseLists() {
  input_.Close();
  return Check(output_.Close());
}

// Follows the sibling links from `firstChild` into chain_, leaving out
// one RIN (the individual whose brothers and sisters are sought). A link
// outside the database, or back to a child already passed, ends it.
void KinWalk::FollowSiblings(std::int32_t firstChild, std::int32_t leaveOut) {
  chain_.clear();
  rinGuard_.Begin();
  for (std::int32_t child = firstChild; IsRin(child) && rinGuard_.Pass(child);
       child = individual_.nextSibling) {
    if (!ReadPerson(child)) break;
    if (child != leaveOut) chain_.push_back(child);
  }
}

// The children of the individual whose record was just read: marriage by
// marriage in the order of the marriage links, and within a marriage from
// the last sibling link back to the first child.
void KinWalk::ListChildren(bool descendantWalk, const std::string& code, RinListWriter& list) {
  std::int32_t number = individual_.firstMarriage;
  if (!IsMarriage(number)) return;
  const bool husband = individual_.sex == 'M';

  firstChildren_.clear();
  marriageGuard_.Begin();
  marriageGuard_.Pass(number);
  for (bool further = false;; further = true) {
    ReadCouple(number);
    firstChildren_.push_back(marriage_.firstChild);
    if (further && descendantWalk && KeyWaiting()) return;
    std::int32_t next = husband ? marriage_.husbandNextMarriage : marriage_.wifeNextMarriage;
    if (!IsMarriage(next) || !marriageGuard_.Pass(next)) break;
    number = next;
  }

  for (std::int16_t firstChild : firstChildren_) {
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
void KinWalk::ChildrenGeneration(const char* from, const char* to, bool descendantWalk,
                                 const std::string& code) {
  if (!OpenLists(from, to)) return;
  for (std::int32_t rin = 0; NextPerson(&rin);) {
    ReachFrom(KinLink::Child, rin);
    ListChildren(descendantWalk, code, output_);
    if (Stopped()) return;
  }
  if (Stopped()) return;
  CloseLists();
}

void KinWalk::DescendantWalk(std::int32_t startRin) {
  if (!Check(WriteSingleRinList(targets_.files, WorkPath(kParentsFile), startRin))) return;
  for (int generation = 1;; ++generation) {
    if (KeyWaiting()) return;
    StartSection(SectionKind::Descendants, generation, 0);
    ChildrenGeneration(kParentsFile, kChildrenFile, true,
                       RelationCode(SectionKind::Descendants, generation, 0, Parent::Father, ' '));
    if (Stopped()) return;
    EndSection();
    if (!RenameList(kChildrenFile, kParentsFile)) return;
    if (section_.count == 0) {
      RemoveList(kParentsFile);
      return;
    }
  }
}

// Lists the parents of every individual in CHILDREN.DAT; returns whether
// anybody new was listed.
bool KinWalk::ParentsStep(int generation) {
  StartSection(SectionKind::Ancestors, generation, 0);
  const std::string fatherCode =
      RelationCode(SectionKind::Ancestors, generation, 0, Parent::Father, 'M');
  const std::string motherCode =
      RelationCode(SectionKind::Ancestors, generation, 0, Parent::Mother, 'F');
  if (!OpenLists(kChildrenFile, kParentsFile)) return false;
  for (std::int32_t rin = 0; NextPerson(&rin);) {
    if (!IsMarriage(individual_.parentsMarriage)) continue;
    ReadCouple(individual_.parentsMarriage);
    ReachFrom(KinLink::Parent, rin);
    const std::int32_t father = Recorded(marriage_.husband);
    const std::int32_t mother = Recorded(marriage_.wife);
    // The heading comes even when both parents were listed before.
    if (father != 0 || mother != 0) {
      WriteSectionHeading(writer_, section_.centred, section_.firstLine);
    }
    if (father != 0 && !visited_.IsSet(father)) {
      ReadPerson(father);
      List(father, fatherCode, output_);
      if (Stopped()) return false;
    }
    if (mother != 0 && !visited_.IsSet(mother)) {
      ReadPerson(mother);
      List(mother, motherCode, output_);
      if (Stopped()) return false;
    }
  }
  if (Stopped()) return false;
  EndSection();
  CloseLists();
  return section_.count != 0;
}

// The brothers and sisters of every individual in CHILDREN.DAT: the other
// children of the one marriage each is a child of.
void KinWalk::SiblingStep(int generation) {
  StartSection(SectionKind::Collaterals, generation, 0);
  if (!OpenLists(kChildrenFile, kAuntsFile)) return;
  for (std::int32_t rin = 0; NextPerson(&rin);) {
    if (IsMarriage(individual_.parentsMarriage)) {
      ReadCouple(individual_.parentsMarriage);
      ReachFrom(KinLink::Sibling, rin);
      if (observer_ != nullptr) {
        reached_.father = Recorded(marriage_.husband);
        reached_.mother = Recorded(marriage_.wife);
      }
      FollowSiblings(marriage_.firstChild, rin);
      for (auto sibling = chain_.rbegin(); sibling != chain_.rend(); ++sibling) {
        if (visited_.IsSet(*sibling)) continue;
        ReadPerson(*sibling);
        List(*sibling,
             RelationCode(SectionKind::Collaterals, generation, 0, Parent::Father, individual_.sex),
             output_);
        if (Stopped()) return;
      }
    }
    if (KeyWaiting()) return;
  }
  if (Stopped()) return;
  if (!CloseLists()) return;
  EndSection();
}

// The descendants of the brothers and sisters just listed, depth by depth.
void KinWalk::CousinWalk(int generation) {
  for (int depth = 1;; ++depth) {
    if (KeyWaiting()) return;
    StartSection(SectionKind::CollateralDescendants, generation, depth);
    ChildrenGeneration(
        kAuntsFile, kCousinsFile, false,
        RelationCode(SectionKind::CollateralDescendants, generation, depth, Parent::Father, ' '));
    if (Stopped()) return;
    EndSection();
    if (!RenameList(kCousinsFile, kAuntsFile)) return;
    if (section_.count == 0) {
      RemoveList(kAuntsFile);
      return;
    }
  }
}

void KinWalk::AncestorWalk(std::int32_t startRin) {
  if (!Check(WriteSingleRinList(targets_.files, WorkPath(kChildrenFile), startRin))) return;
  for (int generation = 1;; ++generation) {
    if (KeyWaiting()) return;
    bool listed = ParentsStep(generation);
    if (Stopped() || KeyWaiting()) return;
    if (!listed) {
      // Nobody new: their brothers and sisters were sought before.
      if (RemoveList(kChildrenFile)) RemoveList(kParentsFile);
      return;
    }
    SiblingStep(generation);
    if (Stopped()) return;
    CousinWalk(generation);
    if (Stopped()) return;
    // The ancestors just found are the next generation's individuals.
    if (!RenameList(kParentsFile, kChildrenFile)) return;
  }
}

ReportResult KinWalk::Run(std::int32_t startRin) {
  visited_.Clear();
  if (KeyWaiting()) return Finish();

  if (ReportResult refused = CheckStartingIndividual(targets_.console, targets_.files, databaseDir_,
                                                     visited_.highestRin(), startRin, &individual_);
      refused.outcome != ReportOutcome::Written) {
    return refused;
  }

  lock_ = TakeReportLock(targets_.files, databaseDir_);
  if (lock_.busy) {
    const std::string message = ReportRunningMessage(databaseDir_);
    ShowMessage(targets_.console, message + ".  Hit <Enter>", kScreenColumns);
    return {ReportOutcome::Busy, message};
  }
  workOpen_ = true;
  if (!Check(OpenLockedWorkDirectory(targets_.files, databaseDir_, lock_, &work_))) {
    return Finish();
  }

  visited_.Set(startRin);
  const NameTexts names = ReadNameTexts(targets_.files, databaseDir_, individual_);
  const std::string nameLine = NameLine(names);
  if (KeyWaiting()) return Finish();

  const std::string entry = IndexName(names) + std::string(kStartingIndividualCode);
  if (!Check(AppendIndexEntry(targets_.files, work_.prefix, entry))) return Finish();
  entryCount_ = 1;
  WriteReportTitle(writer_, nameLine, targets_.clock.Today());
  targets_.console.Flush();
  if (Stopped()) return Finish();

  DescendantWalk(startRin);
  if (Stopped()) return Finish();
  AncestorWalk(startRin);
  if (Stopped()) return Finish();
  FinishPrinting(writer_);
  if (Stopped()) return Finish();
  targets_.console.Flush();  // the sort of the index shows nothing for a while
  Check(WriteIndexOfNames(writer_, targets_.files, work_.prefix, entryCount_,
                          workspace_.indexEntry, workspace_.arrayBlock, workspace_.arrays));
  return Finish();
}

// Closes every file, ends the printer's page and removes the work files,
// then shows the first failure, if any.
ReportResult KinWalk::Finish() {
  input_.Close();
  if (output_.isOpen()) Check(output_.Close());
  EndPrintJob(writer_, true);
  if (writer_.failed()) Check(writer_.failure);
  if (workOpen_) Check(CloseWorkDirectory(targets_.files, work_));
  lock_ = ReportLock{};

  if (!failure_.ok()) {
    ShowMessage(targets_.console, failure_.message() + ".  Hit <Enter>", kScreenColumns);
    return {ReportOutcome::Failed, failure_.message()};
  }
  if (abandoned_) return {ReportOutcome::Abandoned, ""};
  return {ReportOutcome::Written, ""};
}

}  // namespace

ReportResult CheckStartingIndividual(Console& console, FileSystem& files,
                                     const std::string& databaseDir, std::int32_t individualCount,
                                     std::int32_t rin, IndividualRecord* record) {
  const std::int32_t highestRin = std::clamp(individualCount, 0, kHighestNumber);
  if (rin < 1 || rin > highestRin) {
    const std::string message = "RINs must be between 1 and " + std::to_string(highestRin);
    ShowMessage(console, message + " .  Hit <Enter>", 60);
    return {ReportOutcome::NoSuchIndividual, message};
  }
  if (Status read = TryReadIndividual(files, databaseDir, rin, record); !read.ok()) {
    ShowMessage(console, read.message() + ".  Hit <Enter>", kScreenColumns);
    return {ReportOutcome::NoSuchIndividual, read.message()};
  }
  if (record->sex == 'D') {
    ShowMessage(console, "Individual record is deleted.  Hit <Enter>", 60);
    return {ReportOutcome::Deleted, "Individual record is deleted."};
  }
  return {};
}

VisitedFlags::VisitedFlags(std::int32_t individualCount)
    : flags_(static_cast<std::size_t>(std::clamp(individualCount, 0, kHighestNumber)) + 1, 0) {}

bool VisitedFlags::IsSet(std::int32_t rin) const {
  if (rin < 0 || rin > highestRin()) return true;
  return flags_[static_cast<std::size_t>(rin)] != 0;
}

void VisitedFlags::Set(std::int32_t rin) {
  if (rin >= 0 && rin <= highestRin()) flags_[static_cast<std::size_t>(rin)] = 1;
}

void VisitedFlags::Clear() { std::fill(flags_.begin(), flags_.end(), 0); }

ReportResult RunRelativesReport(const ReportTargets& targets, std::int32_t startRin,
                                OutputSettings& settings, ReportWorkspace& workspace,
                                KinObserver* observer) {
  KinWalk walk(targets, settings, workspace, observer);
  return walk.Run(startRin);
}

ReportResult RunRelativesReport(const Host& host, std::int32_t startRin,
                                OutputSettings& settings, ReportWorkspace& workspace) {
  AppendingReportFile reportFile(host.files, std::string(TrimTrailingBlanks(settings.outputFile)));
  ReportTargets targets{host.console, host.files, host.printer, host.clock, reportFile};
  return RunRelativesReport(targets, startRin, settings, workspace);
}

}  // namespace kinspan
