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

void RelativesTable::Sought(std::int32_t ancestor, std::int32_t child) {
  if (ancestor < 1) return;
  const auto index = static_cast<std::size_t>(ancestor);
  if (index >= soughtFrom_.size()) soughtFrom_.resize(index + 1, 0);
  soughtFrom_[index] = child;
}

std::int32_t RelativesTable::AncestorOf(std::int32_t rin) const {
  if (rin >= 1 && static_cast<std::size_t>(rin) < soughtFrom_.size() &&
      soughtFrom_[static_cast<std::size_t>(rin)] != 0) {
    return soughtFrom_[static_cast<std::size_t>(rin)];
  }
  const ListedRelative* listed = Find(rin);
  return listed != nullptr && listed->link == KinLink::Parent ? listed->from : 0;
}

std::optional<Relation> RelationOf(const RelativesTable& table, std::int32_t a, std::int32_t b) {
  const ListedRelative* listed = table.Find(b);
  if (listed == nullptr) return std::nullopt;
  Relation relation;
  relation.title = listed->title.substr(std::min(listed->title.find_first_not_of(' '),
                                                 listed->title.size()));
  relation.code = listed->code;

  // The links from b back as the walk reached each, down to a or to one
  // of a's ancestors; each relative was reached from one listed before
  // it, so there are fewer than the table holds.
  std::vector<const ListedRelative*> down;
  std::int32_t top = b;
  for (const ListedRelative* link = listed; link->link != KinLink::Parent;) {
    down.push_back(link);
    top = link->from;
    // A child is reached from a relative; the others from a or an ancestor.
    if (link->link != KinLink::Child || top == a) break;
    link = table.Find(top);
    if (link == nullptr || down.size() > table.size()) return std::nullopt;
  }
  // From that ancestor down its line to a.
  std::vector<std::int32_t> line;
  for (std::int32_t at = top; at != a; at = table.AncestorOf(at)) {
    if (at == 0 || line.size() > table.size()) return std::nullopt;
    line.push_back(at);
  }
  line.push_back(a);
  relation.path.assign(line.rbegin(), line.rend());
  std::reverse(down.begin(), down.end());

  if (down.empty()) {
    relation.commonAncestors.push_back(b);  // an ancestor
  } else if (down.front()->link == KinLink::Sibling) {
    for (std::int32_t parent : {down.front()->father, down.front()->mother}) {
      if (parent != 0) relation.commonAncestors.push_back(parent);
    }
    // A couple's child: the path goes through the father (else the mother).
    if (!relation.commonAncestors.empty()) relation.path.push_back(relation.commonAncestors[0]);
  }
  if (relation.commonAncestors.empty()) relation.commonAncestors.push_back(top);
  for (const ListedRelative* link : down) relation.path.push_back(link->rin);
  return relation;
}

}  // namespace kinspan
