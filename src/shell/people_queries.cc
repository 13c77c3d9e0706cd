#include "shell/people_queries.h"

#include <algorithm>
#include <optional>
#include <ostream>

#include "host/fatal_error.h"
#include "host/null_console.h"
#include "output/report_lines.h"
#include "report/kin.h"
#include "report/layout.h"
#include "report/living_table.h"
#include "report/name_search.h"
#include "report/pair_relations.h"
#include "report/pedigree.h"
#include "report/people.h"
#include "report/relatedness.h"
#include "report/relation.h"
#include "shell/headless.h"
#include "text/cp437.h"

namespace kinspan {

namespace {

constexpr int kAnswered = kHeadlessAllWritten;
constexpr int kNotAnswered = kHeadlessSomeNotWritten;

// The answer's lines, written as they come; the first failure is told
// once and ends the answer.
class AnswerLines {
 public:
  AnswerLines(LineWriter& out, std::ostream& err) : out_(out), err_(err) {}
  bool Write(std::string_view line) { return Write(MarkedText{std::string(line)}); }
  bool Write(const MarkedText& line) {
    if (!failed_) {
      if (Status status = out_.Write(line); !status.ok()) {
        err_ << "kinspan: " << status.message() << "\n";
        failed_ = true;
      }
    }
    return !failed_;
  }
  bool failed() const { return failed_; }

 private:
  LineWriter& out_;
  std::ostream& err_;
  bool failed_ = false;
};

// The text of --find, typed in UTF-8 on today's systems, in code page 437
// as the names are; bytes that are not UTF-8 are taken as they are.
std::string SearchText(const std::string& typed) {
  return IsValidUtf8(typed) ? Utf8ToCp437(typed) : typed;
}

// The RIN field of the answers' lines, as a report of the database has it.
int RinWidthOf(const FamilyForm& form, const OutputSettings& settings) {
  return RinFieldWidth(std::clamp(settings.individualCount, 0, form.highestNumber()));
}

// *unread: the record that stopped the walk through the people, or else
// the first name past the end of NAME2.DAT (see ReadPerson).
int ListPeople(const OutputSettings& settings, const NameShowing& showing, const FamilyForm& form,
               AnswerLines& lines, Status* unread) {
  const int width = RinWidthOf(form, settings);
  Status stopped = ForEachPerson(
      form, settings.individualCount, showing,
      [&](const Person& person) { lines.Write(PersonLine(person, width)); }, unread);
  if (!stopped.ok()) *unread = stopped;
  return lines.failed() || !unread->ok() ? kNotAnswered : kAnswered;
}

// Scans the numbers of every record's names against the query's matches
// of each distinct name; only the people found are read whole.
int FindPeople(const PeopleOptions& people, const OutputSettings& settings,
               const NameShowing& showing, const FamilyForm& form, AnswerLines& lines,
               Status* unread) {
  const NameQuery query = MakeNameQuery(SearchText(people.findText), people.soundex);
  const FormNameQuery matcher(query, form);
  const int width = RinWidthOf(form, settings);
  std::vector<MarkedText> whole;
  std::vector<MarkedText> partial;
  Person person;
  auto add = [&](std::int32_t rin, std::vector<MarkedText>& into) {
    (void)ReadPerson(form, rin, showing, &person);
    into.push_back(PersonLine(person, width));
  };
  Status stopped = ForEachRecord(
      form, settings.individualCount,
      [&](std::int32_t rin, const IndividualRecord& record) {
        const bool living = showing.living != nullptr && showing.living->IsLiving(rin);
        switch (matcher.Match(record, living)) {
          case NameMatch::Full:
            add(rin, whole);
            break;
          case NameMatch::Partial:
            add(rin, partial);
            break;
          case NameMatch::None:
            break;
        }
      },
      unread);
  if (!stopped.ok()) *unread = stopped;
  for (const std::vector<MarkedText>* found : {&whole, &partial}) {
    for (const MarkedText& line : *found) lines.Write(line);
  }
  if (lines.failed() || (whole.empty() && partial.empty())) return kNotAnswered;
  return kAnswered;
}

// Relates A to each target. `a` is A as the report shows it.
class Relater {
 public:
  Relater(const OutputSettings& settings, const NameShowing& showing, const FamilyForm& form,
          AnswerLines& lines, std::ostream& err, Status* unread)
      : settings_(settings),
        showing_(showing),
        form_(form),
        lines_(lines),
        err_(err),
        unread_(unread),
        width_(RinWidthOf(form, settings)) {}

  // Runs A's complete walk, half-blood relatives included, and reads the
  // pedigree; false, after saying why, when A's report would not run.
  bool Start(std::int32_t a, const std::string& shown) {
    a_ = a;
    aShown_ = shown;
    ReportResult result;
    try {
      OutputSettings complete = settings_;
      complete.halfBlood = true;
      NoteIfUnheld(a);
      result = WalkRelatives(form_, complete, a, &table_, unread_);
    } catch (const FatalError& fatal) {
      result = {ReportOutcome::Failed, fatal.OneLine()};
    }
    if (result.outcome != ReportOutcome::Written) {
      err_ << "kinspan: RIN " << shown << ": " << result.message << "\n";
      return false;
    }
    pedigree_ = Pedigree::Of(form_, settings_.individualCount, settings_.marriageCount);
    return true;
  }

  // Tells how the target is related to A; false when it is not, or
  // cannot be told.
  bool Relate(const RelateTarget& target) {
    if (!target.skipped.empty()) {
      err_ << "kinspan: " << target.skipped << "\n";
      return false;
    }
    const std::int32_t b = target.rin;
    NullConsole console;
    IndividualRecord record;
    NoteIfUnheld(b);
    ReportResult refused =
        CheckStartingIndividual(console, form_, settings_.individualCount, b, &record);
    if (refused.outcome != ReportOutcome::Written) {
      err_ << "kinspan: RIN " << target.shown << ": " << refused.message << "\n";
      return false;
    }
    StartBlock();
    const std::string ofA = "RIN " + aShown_;
    if (b == a_) {
      lines_.Write("RIN " + target.shown + " and " + ofA + " are the same individual");
      return !lines_.failed();
    }
    const PairRelations relations = RelatePair(pedigree_, table_, a_, b);
    const std::string heading = "RIN " + target.shown + " " + NameOf(b);
    if (relations.first) {
      WriteBloodRelations(heading, ofA, relations);
    } else if (relations.byMarriage) {
      WriteMarriageRelation(heading, ofA, *relations.byMarriage);
    } else {
      lines_.Write("RIN " + target.shown + " is not related by blood to " + ofA);
      return false;
    }
    return !lines_.failed();
  }

 private:
  // A RIN the header counts but the file does not hold is a record the
  // query could not read, though the answer refuses it as a report would.
  void NoteIfUnheld(std::int32_t rin) {
    const IndividualRecord* record = nullptr;
    if (rin < 1 || rin > settings_.individualCount || !unread_->ok()) return;
    if (Status read = form_.TryIndividual(rin, &record); !read.ok()) *unread_ = read;
  }
  // At most this many further relationships are written in full.
  static constexpr std::size_t kMostAlso = 20;

  void WriteBloodRelations(const std::string& heading, const std::string& ofA,
                           const PairRelations& relations) {
    const PairRelation& first = *relations.first;
    lines_.Write(heading + " in the complete report of " + ofA + ": " + Named(first));
    std::string common =
        first.commonAncestors.size() == 1 ? "Common ancestor: " : "Common ancestors: ";
    for (std::size_t i = 0; i < first.commonAncestors.size(); ++i) {
      const std::int32_t rin = first.commonAncestors[i];
      common += (i == 0 ? "" : " and ") + ("RIN " + std::to_string(rin) + " " + NameOf(rin));
    }
    lines_.Write(common);
    lines_.Write("Path:");
    for (std::int32_t rin : first.path) WritePerson(rin);
    for (std::size_t i = 0; i < relations.also.size() && i < kMostAlso; ++i) {
      const PairRelation& also = relations.also[i];
      std::string through;
      for (std::int32_t rin : also.commonAncestors) {
        through += (through.empty() ? "" : " and ") + ("RIN " + std::to_string(rin));
      }
      lines_.Write("Also: " + Named(also) + ", through " + through + ":");
      for (std::int32_t rin : also.path) WritePerson(rin);
    }
    if (relations.also.size() > kMostAlso) {
      lines_.Write("and " + std::to_string(relations.also.size() - kMostAlso) + " more");
    }
    lines_.Write("Relatedness: " + PercentText(relations.relatedness));
  }

  void WriteMarriageRelation(const std::string& heading, const std::string& ofA,
                             const MarriageRelation& relation) {
    if (relation.through == 0) {
      lines_.Write(heading + " is the " + relation.words + " of " + ofA);
    } else {
      lines_.Write(heading + " is the " + relation.isWords + " of RIN " +
                   std::to_string(relation.through) + ", the " + relation.throughWords + " of " +
                   ofA + ": " + relation.words);
    }
    lines_.Write("Path:");
    for (std::int32_t rin : relation.path) WritePerson(rin);
  }

  // "Half Siblings - hs (half-sister)".
  static std::string Named(const PairRelation& relation) {
    std::string text = relation.title + relation.code;
    if (!relation.words.empty()) text += " (" + relation.words + ")";
    return text;
  }
  // A blank line between the answers for two targets.
  void StartBlock() {
    if (blocks_++ > 0) lines_.Write("");
  }
  Person Read(std::int32_t rin) {
    Person person;
    // A's report shows A as stored; the others as `showing` says.
    if (Status read =
            ReadPerson(form_, rin, rin == a_ ? NameShowing{} : showing_, &person, unread_);
        !read.ok() && unread_->ok()) {
      *unread_ = read;
    }
    return person;
  }
  std::string NameOf(std::int32_t rin) { return NameLine(Read(rin).names); }
  void WritePerson(std::int32_t rin) { lines_.Write(PersonLine(Read(rin), width_)); }

  const OutputSettings& settings_;
  const NameShowing& showing_;
  const FamilyForm& form_;
  AnswerLines& lines_;
  std::ostream& err_;
  Status* unread_;
  int width_;
  RelativesTable table_;
  Pedigree pedigree_;
  std::int32_t a_ = 0;
  std::string aShown_;
  int blocks_ = 0;
};

int RelatePeople(const PeopleOptions& people, const OutputSettings& settings,
                 const std::vector<RelateTarget>& targets, const NameShowing& showing,
                 const FamilyForm& form, AnswerLines& lines, std::ostream& err, Status* unread) {
  Relater relater(settings, showing, form, lines, err, unread);
  const std::string shown =
      people.relateShown.empty() ? std::to_string(people.relateFrom) : people.relateShown;
  if (!relater.Start(people.relateFrom, shown)) return kNotAnswered;
  int exitCode = kAnswered;
  for (const RelateTarget& target : targets) {
    if (!relater.Relate(target)) exitCode = kNotAnswered;
    if (lines.failed()) break;
  }
  return exitCode;
}

int AnswerQuery(const PeopleOptions& people, const OutputSettings& settings,
                const std::vector<RelateTarget>& targets, const NameShowing& showing,
                const FamilyForm& form, AnswerLines& lines, std::ostream& err, Status* unread) {
  switch (people.query) {
    case PeopleQuery::List:
      return ListPeople(settings, showing, form, lines, unread);
    case PeopleQuery::Find:
      return FindPeople(people, settings, showing, form, lines, unread);
    case PeopleQuery::Relate:
      return RelatePeople(people, settings, targets, showing, form, lines, err, unread);
    case PeopleQuery::None:
      break;
  }
  return kAnswered;
}

}  // namespace

int RunPeopleQuery(const PeopleOptions& people, const OutputSettings& settings,
                   const std::vector<RelateTarget>& targets, const FamilyForm& form, Clock& clock,
                   LineWriter& out, std::ostream& err) {
  const std::shared_ptr<const LivingTable> living =
      people.hideLiving ? LivingTableOf(settings, form, clock.Today()) : nullptr;
  const NameShowing showing{living.get()};
  AnswerLines lines(out, err);
  // The form answers a record it does not hold with an empty one; the
  // first such look-up tells "could not look" apart from "nobody there".
  Status unread;
  const int exitCode = AnswerQuery(people, settings, targets, showing, form, lines, err, &unread);
  if (!unread.ok()) {
    err << "kinspan: could not read the database whole: " << unread.message() << "\n";
    return kHeadlessDatabaseNotWhole;
  }
  return exitCode;
}

}  // namespace kinspan
