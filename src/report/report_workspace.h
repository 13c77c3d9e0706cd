#ifndef KINSPAN_REPORT_REPORT_WORKSPACE_H_
#define KINSPAN_REPORT_REPORT_WORKSPACE_H_

#include "database/records.h"
#include "report/index.h"
#include "store/records.h"
#include "store/records_control_block.h"

namespace kinspan {

// The buffers a report works in: the record of the individual and of the
// marriage being read, the index entry, the array control block and the
// record arrays that sort the index. A caller keeps one workspace for all
// the reports it runs one after another; reports that run at the same
// time need one each, as nothing in it is shared. Movable, not copyable.
struct ReportWorkspace {
  IndividualRecord individual;
  MarriageRecord marriage;
  IndexEntryBuffer indexEntry{};
  ArrayControlBlock arrayBlock;
  RecordArrays arrays;
};

}  // namespace kinspan

#endif  // KINSPAN_REPORT_REPORT_WORKSPACE_H_
