#ifndef KINSPAN_SEARCH_MATCHING_H_
#define KINSPAN_SEARCH_MATCHING_H_

#include <cstdint>
#include <functional>
#include <string>

#include "database/database.h"
#include "database/records.h"
#include "host/colours.h"
#include "host/console.h"
#include "host/file_system.h"
#include "search/form.h"

namespace kinspan {

// Whether the individual meets every criterion. Names and places compare
// by node number, dates by all four bytes; a criterion at its initial
// value matches anything. Deleted records are tested like any other.
bool MatchesCriteria(const SearchCriteria& criteria, const IndividualRecord& record);

// Lets the user fill the search form, then shows each matching individual
// in RIN order, asking whether it is the one meant. `rin` (0 from the
// caller) becomes the accepted RIN, or -1 when the user left the form or
// declined to go on; it stays as it was when the records ran out. `record`
// holds the last individual read. The form's names are looked up in
// `database`; the scan reads the database as it is when the form is sent
// (see ReopenDatabase), and one that can no longer be opened is shown on
// row 23 and leaves `rin` -1.
void SearchIndividual(Console& console, FileSystem& files, const Database& database,
                      std::int32_t& rin, ColourPair normal, ColourPair message,
                      IndividualRecord& record);

// The database as it is now, or why it cannot be opened.
using DatabaseNow = std::function<Result<Database>()>;

// The same search, with the database as it is when the form is sent
// asked of `current` (for a database that ReopenDatabase does not read
// again).
void SearchIndividual(Console& console, const DatabaseNow& current, const Database& database,
                      std::int32_t& rin, ColourPair normal, ColourPair message,
                      IndividualRecord& record);

}  // namespace kinspan

#endif  // KINSPAN_SEARCH_MATCHING_H_
