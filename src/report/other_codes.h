#ifndef KINSPAN_REPORT_OTHER_CODES_H_
#define KINSPAN_REPORT_OTHER_CODES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "report/pedigree.h"
#include "report/relation.h"

namespace kinspan {

// For each relative the complete report of `a` lists (`table`), the codes
// of the further ways they are related, closest first, as the index shows
// them after the entry: " (also 2c5r, 4c5r)". Indexed by RIN; "" for a
// relative related one way only, and for everyone not listed.
std::vector<std::string> OtherCodes(const Pedigree& pedigree, const RelativesTable& table,
                                    std::int32_t a);

}  // namespace kinspan

#endif  // KINSPAN_REPORT_OTHER_CODES_H_
