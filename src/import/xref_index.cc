/*
 * Finds a record by its cross-reference, through an array indexed by number where the texts allow
 * it and a hash table otherwise. Build tries the array first and falls back when BuildDense
 * refuses; Find then follows the choice kept in dense_. Both forms share slots_, which holds
 * record numbers, so the hashed form calls xrefOf_ to compare texts.
 */
#include "import/xref_index.h"

#include <algorithm>
#include <functional>

namespace kinspan {

namespace {

std::size_t HashOf(std::string_view xref) { return std::hash<std::string_view>()(xref); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "I12" -> "I" and 12; false for a text that is not letters then digits
// (none beginning with 0), or a number of nine digits or more.
bool SplitNumbered(std::string_view xref, std::string_view* prefix, std::int64_t* number) {
  std::size_t digits = xref.size();
  while (digits > 0 && IsDigit(xref[digits - 1])) --digits;
  const std::size_t count = xref.size() - digits;
  // A leading 0 is refused because "I07" and "I7" would give the same number. At most eight digits
  // also keeps the number well inside its type.
  if (count == 0 || count > 8 || xref[digits] == '0') return false;
  if (std::any_of(xref.begin(), xref.begin() + static_cast<std::ptrdiff_t>(digits), IsDigit)) {
    return false;
  }
  *prefix = xref.substr(0, digits);
  *number = 0;
  for (char c : xref.substr(digits)) *number = *number * 10 + (c - '0');
  return true;
}

}  // namespace

void XrefIndex::Build(std::size_t count, XrefOf xrefOf, std::vector<std::size_t>* duplicates) {
  xrefOf_ = std::move(xrefOf);
  slots_.clear();
  dense_ = BuildDense(count);
  if (!dense_) BuildHashed(count, duplicates);
}

// Distinct numbers mean distinct texts: no duplicates to report.
bool XrefIndex::BuildDense(std::size_t count) {
  // Bounds the array's size: 100 records allow numbers up to 1224, and a single "I1225" sends them
  // all to the hash table.
  const auto most = static_cast<std::int64_t>(2 * count + 1024);
  bool first = true;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view xref = xrefOf_(i);
    if (xref.empty()) continue;
    std::string_view prefix;
    std::int64_t number = 0;
    if (!SplitNumbered(xref, &prefix, &number) || number > most) return false;
    if (first) prefix_ = std::string(prefix);
    first = false;
    if (prefix != prefix_) return false;
  }
  slots_.assign(static_cast<std::size_t>(most) + 1, -1);
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view prefix;
    std::int64_t number = 0;
    // The first pass let through only empty texts and ones that split, so this skips just the
    // empty ones.
    if (!SplitNumbered(xrefOf_(i), &prefix, &number)) continue;
    std::int32_t& slot = slots_[static_cast<std::size_t>(number)];
    if (slot >= 0) {
      // A repeated number means a repeated text; BuildHashed starts afresh and reports it.
      slots_.clear();
      return false;
    }
    slot = static_cast<std::int32_t>(i);
  }
  return true;
}

void XrefIndex::BuildHashed(std::size_t count, std::vector<std::size_t>* duplicates) {
  // A power of two lets SlotOf wrap with a mask, and twice the count leaves free slots, without
  // which its search for a missing text would not end. 3000 records get 8192 slots.
  std::size_t size = 16;
  while (size < 2 * count) size *= 2;
  slots_.assign(size, -1);
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view xref = xrefOf_(i);
    if (xref.empty()) continue;
    std::int32_t& slot = slots_[SlotOf(xref)];
    // SlotOf returns a taken slot only when its text is equal, so this is a true duplicate and the
    // first record stays.
    if (slot >= 0) {
      duplicates->push_back(i);
    } else {
      slot = static_cast<std::int32_t>(i);
    }
  }
}

// The slot holding the cross-reference, or the free slot where it would go.
std::size_t XrefIndex::SlotOf(std::string_view xref) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = HashOf(xref) & mask;; slot = (slot + 1) & mask) {
    const std::int32_t record = slots_[slot];
    if (record < 0 || xrefOf_(static_cast<std::size_t>(record)) == xref) return slot;
  }
}

std::int32_t XrefIndex::Find(std::string_view xref) const {
  // Nothing has been built yet, and SlotOf needs at least one slot.
  if (slots_.empty()) return -1;
  if (!dense_) return slots_[SlotOf(xref)];
  std::string_view prefix;
  std::int64_t number = 0;
  if (!SplitNumbered(xref, &prefix, &number) || prefix != prefix_ ||
      static_cast<std::size_t>(number) >= slots_.size()) {
    return -1;
  }
  const std::int32_t record = slots_[static_cast<std::size_t>(number)];
  return record >= 0 && xrefOf_(static_cast<std::size_t>(record)) == xref ? record : -1;
}

}  // namespace kinspan
