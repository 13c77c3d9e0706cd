#ifndef KINSPAN_SHELL_HEADLESS_JOBS_H_
#define KINSPAN_SHELL_HEADLESS_JOBS_H_

#include <cstddef>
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

// How many made reports a run holds per thread: more than one, so that a
// long report waiting to be written does not leave the other threads idle.
inline constexpr std::size_t kReportsHeldPerJob = 4;

// The reports made on `jobs` threads, each with its own state, and written
// to `output` in `textForm`, in order, byte for byte as on one thread, each
// report in one write; no more than kReportsHeldPerJob x `jobs` of them
// held at once. The database is only read meanwhile.
RunEnding RunReportsAtOnce(const std::vector<HeadlessStep>& steps, const FamilyForm& form, int jobs,
                           const OutputSettings& settings, CalendarDate today,
                           HeadlessOutput& output, TextForm textForm, std::ostream& err,
                           ProgressLine& progress);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_JOBS_H_
