#include "shell/headless_output.h"

#include <memory>
#include <ostream>

namespace kinspan {

bool CloseOutput(HeadlessOutput& output, std::ostream& err) {
  Status closed = output.Close();
  if (!closed.ok() && !output.failed()) err << "kinspan: " << closed.message() << "\n";
  return closed.ok();
}

RunEnding RunDocument(const std::vector<HeadlessStep>& steps, const FamilyForm& form,
                      FileSystem& files, const OutputSettings& settings, CalendarDate today,
                      ReportFormat format, const std::string& outputFile, const WriteCheck& check,
                      HeadlessOutput& standardOutput, std::ostream& err, ProgressLine& progress) {
  ReplacedFile file(files, outputFile, check);
  ReportDestination& destination =
      outputFile.empty() ? static_cast<ReportDestination&>(standardOutput) : file;
  const std::unique_ptr<ReportSink> document =
      SinkFor(format, destination, FormatOptions{settings.page, steps.size() > 1});
  RunEnding ending = RunReportsInOrder(steps, form, settings, today, *document, err, progress);
  progress.Clear();
  if (ending.abort) return ending;
  if (Status written = document->Close(); !written.ok()) {
    err << "kinspan: " << (outputFile.empty() ? "" : "cannot write ") << written.message() << "\n";
    ending.exitCode = kHeadlessSomeNotWritten;
  }
  return ending;
}

}  // namespace kinspan
