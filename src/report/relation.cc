#include "report/relation.h"

#include <algorithm>

#include "host/null_console.h"

namespace kinspan {

void RelativesTable::Listed(const ListedRelative& relative) {
  if (relative.rin < 1) return;
  const auto index = static_cast<std::size_t>(relative.rin);
  if (index >= byRin_.size()) byRin_.resize(index + 1);
  if (byRin_[index].rin == 0) ++count_;
  byRin_[index] = relative;
}

const ListedRelative* RelativesTable::Find(std::int32_t rin) const {
  if (rin < 1 || static_cast<std::size_t>(rin) >= byRin_.size()) return nullptr;
  const ListedRelative& relative = byRin_[static_cast<std::size_t>(rin)];
  return relative.rin == 0 ? nullptr : &relative;
}

ReportResult WalkRelatives(const FamilyForm& form, const OutputSettings& settings,
                           std::int32_t startRin, RelativesTable* table, Status* unread) {
  OutputSettings silent = settings;
  silent.destination = OutputDestination::None;
  NullConsole console;
  FixedClock clock(CalendarDate{});
  ReportTargets targets{console, form, clock, nullptr, nullptr, false, unread};
  ReportWorkspace workspace;
  return RunRelativesReport(targets, startRin, silent, workspace, table);
}

std::optional<Relation> RelationOf(const RelativesTable& table, std::int32_t a, std::int32_t b) {
  const ListedRelative* listed = table.Find(b);
  if (listed == nullptr) return std::nullopt;
  Relation relation;
  relation.title = listed->title.substr(std::min(listed->title.find_first_not_of(' '),
                                                 listed->title.size()));
  relation.code = listed->code;

  // The links from b back to a; each relative was reached from one listed
  // before it, so there are fewer than the table holds.
  std::vector<const ListedRelative*> links;
  for (const ListedRelative* link = listed; link != nullptr; link = table.Find(link->from)) {
    links.push_back(link);
    if (link->from == a || links.size() > table.size()) break;
  }
  if (links.back()->from != a) return std::nullopt;
  std::reverse(links.begin(), links.end());

  relation.path.push_back(a);
  std::int32_t apex = a;
  bool climbing = true;
  for (const ListedRelative* link : links) {
    if (link->link == KinLink::Sibling) {
      for (std::int32_t parent : {link->father, link->mother}) {
        if (parent != 0) relation.commonAncestors.push_back(parent);
      }
      if (!relation.commonAncestors.empty()) relation.path.push_back(relation.commonAncestors[0]);
      climbing = false;
    } else if (link->link == KinLink::Parent && climbing) {
      apex = link->rin;
    } else {
      climbing = false;
    }
    relation.path.push_back(link->rin);
  }
  if (relation.commonAncestors.empty()) relation.commonAncestors.push_back(apex);
  return relation;
}

}  // namespace kinspan
