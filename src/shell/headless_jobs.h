#ifndef KINSPAN_SHELL_HEADLESS_JOBS_H_
#define KINSPAN_SHELL_HEADLESS_JOBS_H_

#include <iosfwd>
#include <vector>

#include "host/clock.h"
#include "host/file_system.h"
#include "output/text_sinks.h"
#include "report/output_settings.h"
#include "shell/headless_output.h"
#include "shell/headless_steps.h"
#include "shell/progress_line.h"

namespace kinspan {

// The reports made on `jobs` threads, each with its own state, and written
// to `output` in `textForm`, in order, byte for byte as on one thread; no more
// than `jobs` of them held at once. The database is only read meanwhile.
RunEnding RunReportsAtOnce(const std::vector<HeadlessStep>& steps, const FamilyForm& form, int jobs,
                           const OutputSettings& settings, CalendarDate today,
                           HeadlessOutput& output, TextForm textForm, std::ostream& err,
                           ProgressLine& progress);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_JOBS_H_
