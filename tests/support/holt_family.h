#ifndef KINSPAN_TESTS_SUPPORT_HOLT_FAMILY_H_
#define KINSPAN_TESTS_SUPPORT_HOLT_FAMILY_H_

// The Holt family and the lines of Sam HOLT's report, for the tests of the
// report's walk and of every form it is written in.
//
// Sam's mother Cora is the daughter of his father's brother Ben, so Ben is
// both a grandfather and (already listed) an uncle, and the third ancestor
// generation finds only Ben's parents, listed before as grandparents.

#include <string>
#include <vector>

#include "tests/support/database_builder.h"

namespace kinspan {

// RINs: Sam 1, Abel 2, Cora 3, Gil 4, Ida 5, Ben 6, Eva 7.
DatabaseBuilder HoltFamily();

// Sam's report to the end of its sections, as the report file has them
// (dated 03-07-1991): Ben is not listed as an uncle, being a grandfather
// already; the Great GrandParents heading stands with no lines and no
// count, and the walk stops there.
std::vector<std::string> HoltReportLines();

// The entries of its index, in order.
std::vector<std::string> HoltIndexLines();

// The whole report: the sections, a blank line, the index heading, a
// blank line, the entries.
std::vector<std::string> HoltLines();

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_HOLT_FAMILY_H_
