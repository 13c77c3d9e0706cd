#ifndef KINSPAN_SHELL_HEADLESS_STEPS_H_
#define KINSPAN_SHELL_HEADLESS_STEPS_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "database/family_form.h"
#include "host/clock.h"
#include "host/file_system.h"
#include "host/null_console.h"
#include "host/status.h"
#include "output/report_sink.h"
#include "report/kin.h"
#include "report/output_settings.h"
#include "report/report_workspace.h"
#include "shell/headless_arguments.h"
#include "shell/headless_exit_codes.h"
#include "shell/progress_line.h"
#include "shell/protected_files.h"

namespace kinspan {

// One step of the run, in command-line order: a RIN to report, or a
// batch line that gives none.
struct HeadlessStep {
  std::int32_t rin = 0;
  std::string shown;    // the RIN in messages: as typed when it did not fit
  std::string skipped;  // the message in place of a report
};

// The steps of the sources in order, each batch file read whole; each
// batch file joins the files that the output must not be.
Status CollectSteps(FileSystem& files, const std::vector<RinSource>& sources,
                    std::vector<HeadlessStep>* steps, std::vector<ProtectedFile>* guarded);

// What one thread runs its reports with: nothing in it is shared.
struct ReportThread {
  ReportThread(const OutputSettings& model, CalendarDate today) : clock(today), settings(model) {}
  NullConsole console;
  FixedClock clock;
  OutputSettings settings;
  ReportWorkspace workspace;
};

// How one report ended, as the run tells it.
struct ReportEnd {
  ReportResult result;
  bool fatal = false;
  std::string fatalMessage;  // on one line
};

// The report of `rin` on the thread's state, written to `output` and not
// drawn on any screen; a FatalError is caught and kept on one line.
ReportEnd RunOneReport(const FamilyForm& form, ReportThread& thread, ReportSink& output,
                       std::int32_t rin);

// What the reports' run leaves for the end: the exit code, whether the
// run stopped at once, its output not to be kept, and how many reports
// were written whole.
struct RunEnding {
  int exitCode = kHeadlessAllWritten;
  bool abort = false;
  int written = 0;
};

// What comes after a step's report has been written: its message, if
// any, and whether the run goes on. `ending` gathers the outcome.
bool TellStep(const HeadlessStep& step, const ReportEnd& end, std::ostream& err,
              ProgressLine& progress, RunEnding* ending);
// A batch line in place of a report: its message; the run goes on.
bool TellSkipped(const HeadlessStep& step, std::ostream& err, ProgressLine& progress,
                 RunEnding* ending);

// One report after another on this thread, each written to `output` as it
// is made.
RunEnding RunReportsInOrder(const std::vector<HeadlessStep>& steps, const FamilyForm& form,
                            const OutputSettings& settings, CalendarDate today, ReportSink& output,
                            std::ostream& err, ProgressLine& progress);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_STEPS_H_
