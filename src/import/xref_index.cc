#include "import/xref_index.h"

#include <functional>

namespace kinspan {

namespace {

std::size_t HashOf(std::string_view xref) { return std::hash<std::string_view>()(xref); }

}  // namespace

void XrefIndex::Reserve(std::size_t count) {
  entries_.reserve(count);
  std::size_t slots = 16;
  while (slots < 2 * count) slots *= 2;
  if (slots > slots_.size()) Grow(slots);
}

// The slot holding the cross-reference, or the free slot where it would go.
std::size_t XrefIndex::SlotOf(std::string_view xref, std::size_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    const std::int32_t entry = slots_[slot];
    if (entry < 0 || entries_[static_cast<std::size_t>(entry)].first == xref) return slot;
  }
}

void XrefIndex::Grow(std::size_t slots) {
  slots_.assign(slots, -1);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    slots_[SlotOf(entries_[i].first, HashOf(entries_[i].first))] = static_cast<std::int32_t>(i);
  }
}

bool XrefIndex::Add(std::string_view xref, std::int32_t number) {
  if (2 * (entries_.size() + 1) > slots_.size()) Grow(slots_.empty() ? 16 : 2 * slots_.size());
  const std::size_t slot = SlotOf(xref, HashOf(xref));
  if (slots_[slot] >= 0) return false;
  slots_[slot] = static_cast<std::int32_t>(entries_.size());
  entries_.emplace_back(xref, number);
  return true;
}

std::int32_t XrefIndex::Find(std::string_view xref) const {
  if (slots_.empty()) return -1;
  const std::int32_t entry = slots_[SlotOf(xref, HashOf(xref))];
  return entry < 0 ? -1 : entries_[static_cast<std::size_t>(entry)].second;
}

}  // namespace kinspan
