#include "output/printer_sink.h"

namespace kinspan {

std::string RawStepBytes(const PrintStep& step, const PageGeometry& geometry) {
  switch (step.kind) {
    case PrintStepKind::CompressOn:
      return CompressOnBytes(geometry);
    case PrintStepKind::CompressOff:
      return CompressOffBytes(geometry);
    case PrintStepKind::Line: {
      std::string bytes;
      if (!step.line.text.empty() && geometry.leftMargin > 0) {
        bytes.assign(static_cast<std::size_t>(geometry.leftMargin), ' ');
      }
      bytes += step.line.text;
      bytes += "\r\n";
      return bytes;
    }
    case PrintStepKind::FormFeed:
      return "\x0C";
    case PrintStepKind::OpenJob:
    case PrintStepKind::CloseJob:
      break;
  }
  return "";
}

std::vector<std::string> RawPrintJobs(std::span<const PrintStep> steps,
                                      const PageGeometry& geometry) {
  std::vector<std::string> jobs;
  bool open = false;
  for (const PrintStep& step : steps) {
    if (step.kind == PrintStepKind::OpenJob) {
      jobs.emplace_back();
      open = true;
    } else if (step.kind == PrintStepKind::CloseJob) {
      open = false;
    } else if (open) {
      jobs.back() += RawStepBytes(step, geometry);
    }
  }
  return jobs;
}

}  // namespace kinspan
