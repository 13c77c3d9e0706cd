#ifndef KINSPAN_TESTS_SUPPORT_REPORT_OUTPUTS_H_
#define KINSPAN_TESTS_SUPPORT_REPORT_OUTPUTS_H_

// Header only: it is used by the tests of report/ and above, which link
// what it names.

#include <string>

#include "host/file_system.h"
#include "host/printer.h"
#include "output/printer_sink.h"
#include "output/report_destination.h"
#include "output/text_sinks.h"
#include "report/output_settings.h"

namespace kinspan {

// What a report may go to besides the screen: the code page 437 report
// file at `path`, appended to report by report, and the printer with the
// settings' page; Chosen() is the one the settings' destination names at
// the time, or none.
class ReportOutputs {
 public:
  ReportOutputs(FileSystem& files, std::string path, Printer& printer,
                const OutputSettings& settings)
      : file_(files, std::move(path)), printer_(printer, settings.page), settings_(settings) {}
  ReportSink* Chosen() {
    switch (settings_.destination) {
      case OutputDestination::Printer:
        return &printer_;
      case OutputDestination::File:
        return &text_;
      case OutputDestination::None:
      case OutputDestination::Screen:
        break;
    }
    return nullptr;
  }

 private:
  AppendingFile file_;
  TextSink text_{file_, kCp437Text};
  PrinterSink printer_;
  const OutputSettings& settings_;
};

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_REPORT_OUTPUTS_H_
