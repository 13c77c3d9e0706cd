#ifndef KINSPAN_SHELL_PEOPLE_QUERIES_H_
#define KINSPAN_SHELL_PEOPLE_QUERIES_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "database/family_form.h"
#include "host/clock.h"
#include "output/text_sinks.h"
#include "report/output_settings.h"
#include "shell/headless_arguments.h"

namespace kinspan {

// A RIN to relate to A, from the command line or a batch file.
struct RelateTarget {
  std::int32_t rin = 0;
  std::string shown;    // the RIN in messages, as typed when it did not fit
  std::string skipped;  // a batch line's message in place of a RIN
};

// Answers --list, --find or --relate on the database `form`, whose
// counts `settings` holds. The answer's lines go to `out` one by one; refusals and
// failures go to `err` as one-line messages. Returns the exit code: 0 answered, 1 nobody found,
// B not related by blood, a RIN refused as a report would refuse it, or a
// failure; 3, after a message, when a record the query looked for could
// not be read: one the header counts that the file does not hold, or a
// name past the end of NAME2.DAT (what was found is written all the same).
int RunPeopleQuery(const PeopleOptions& people, const OutputSettings& settings,
                   const std::vector<RelateTarget>& targets, const FamilyForm& form, Clock& clock,
                   LineWriter& out, std::ostream& err);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_PEOPLE_QUERIES_H_
