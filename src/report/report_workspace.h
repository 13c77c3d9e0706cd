#ifndef KINSPAN_REPORT_REPORT_WORKSPACE_H_
#define KINSPAN_REPORT_REPORT_WORKSPACE_H_

#include <cstdint>
#include <vector>

#include "database/records.h"
#include "report/index.h"
#include "store/records.h"
#include "store/records_control_block.h"

namespace kinspan {

// RINs in the order the walk listed them.
using RinList = std::vector<std::int32_t>;

// The lists that carry one generation of a walk to the next: the
// individuals whose children (or parents) are sought, and the ones found.
struct GenerationLists {
  RinList parents;
  RinList children;
  RinList aunts;
  RinList cousins;
};

// The buffers a report works in: the record of the individual and of the
// marriage being read, the generation lists, the index entries in the
// order they were made with the owner of each, the index entry being moved, the array control
// block and the record arrays that sort the index. A caller keeps one
// workspace for all the reports it runs one after another; reports that
// run at the same time need one each, as nothing in it is shared. A report
// empties the lists and entries when it starts. Movable, not copyable.
struct ReportWorkspace {
  IndividualRecord individual;
  MarriageRecord marriage;
  GenerationLists lists;
  IndexEntries indexEntries;
  std::vector<IndexOwner> indexOwners;
  IndexEntryBuffer indexEntry{};
  ArrayControlBlock arrayBlock;
  RecordArrays arrays;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_WORKSPACE_H_
