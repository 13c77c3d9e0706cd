#ifndef KINSPAN_REPORT_RELATION_H_
#define KINSPAN_REPORT_RELATION_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "database/family_form.h"
#include "host/status.h"
#include "report/kin.h"
#include "report/output_settings.h"

namespace kinspan {

// Every relative one report lists, with how the walk reached each.
class RelativesTable : public KinObserver {
 public:
  void Listed(const ListedRelative& relative) override;
  void Sought(std::int32_t ancestor, std::int32_t child) override;
  // The relative with RIN `rin`, or nullptr when the report does not list
  // it (the starting individual included).
  const ListedRelative* Find(std::int32_t rin) const;
  std::size_t size() const { return count_; }
  // The child through whom `rin` is an ancestor of the starting
  // individual: as the half-blood walk sought it, else as a parent listed;
  // 0 for someone the walk did not take for an ancestor.
  std::int32_t AncestorOf(std::int32_t rin) const;

 private:
  std::vector<ListedRelative> byRin_;  // rin 0 and the unlisted: rin 0
  std::vector<std::int32_t> soughtFrom_;
  std::size_t count_ = 0;
};

// Runs the walk of the report on `startRin` alone, nothing formatted,
// shown, printed or written and no index made, and fills *table with whom
// it lists. The outcome is the report's: NoSuchIndividual or Deleted with
// the same message as a report. `unread`, when given, keeps the first
// record the walk looked for that the files do not hold.
ReportResult WalkRelatives(const FamilyForm& form, const OutputSettings& settings,
                           std::int32_t startRin, RelativesTable* table, Status* unread = nullptr);

// How the individual `b` is related to the starting individual `a` of a
// report, in the report's own words and through whom.
struct Relation {
  std::string title;  // the section's title without leading blanks
  std::string code;   // " - 2c2r"
  // The common ancestor, or the couple (father first) whose child both
  // descend from; in the direct line, the elder of the two.
  std::vector<std::int32_t> commonAncestors;
  // From a up to the common ancestor (the father of a couple, else the
  // mother) and down to b; each a parent or a child of the one before.
  std::vector<std::int32_t> path;
};

// The relation of `b` as the table of a's report has it; none when the
// report does not list b (a itself included).
std::optional<Relation> RelationOf(const RelativesTable& table, std::int32_t a, std::int32_t b);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_RELATION_H_
