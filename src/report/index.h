#ifndef KINSPAN_REPORT_INDEX_H_
#define KINSPAN_REPORT_INDEX_H_

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "output/report_events.h"
#include "store/records.h"

namespace kinspan {

struct ReportWriter;

// An index record: the entry cut or blank-filled to 79 bytes, then a zero
// byte. The driver's index-entry buffer holds one at a time.
inline constexpr std::size_t kIndexRecordSize = 80;
using IndexEntryBuffer = std::array<char, kIndexRecordSize>;

// Whose index entry it is: the RIN, and the length of the surname that
// leads the entry. The index's lines are sorted as they are; the owner
// goes with its line through the sort, so every format can link an entry
// to its person.
struct IndexOwner {
  std::int32_t rin = 0;
  std::size_t surnameLength = 0;
  bool spouse = false;  // a spouse who is no relative: the entry leads to a spouse line
  std::string also{};   // the other relationship codes shown after the line
  // The entry's code, then each of `also`, with their words.
  std::vector<CodeWords> codes{};
};

// The index record of one entry line.
IndexEntryBuffer IndexRecord(std::string_view entry);
// The line an index record prints as: every trailing blank and zero byte
// removed, in any mix.
std::string IndexLine(const IndexEntryBuffer& record);

// The index records of one report, in the order the walk made them.
using IndexEntries = std::vector<IndexEntryBuffer>;

// Adds the entry's index record to the end of `entries`.
void AddIndexEntry(IndexEntries& entries, std::string_view entry);

// Sorts the entries in plain byte order (a record array of their numbers,
// sorted by the entries they name, so the entries themselves never move)
// and writes them, each through the `indexEntry` buffer, under the
// "Index of Names" heading to the screen and to the printer (from a new
// page) or the report file. `owners` holds the owner of each entry in the
// order of `entries`; an entry beyond it has RIN 0 and its surname up to
// the first comma. No entries, or nobody to write to, no index. Throws FatalError, after showing
// its message, when the array cannot be created or sorted.
void WriteIndexOfNames(ReportWriter& writer, const IndexEntries& entries,
                       IndexEntryBuffer& indexEntry, ArrayControlBlock& block,
                       RecordArrays& arrays, std::span<const IndexOwner> owners = {});

}  // namespace kinspan

#endif  // KINSPAN_REPORT_INDEX_H_
