#ifndef KINSPAN_OUTPUT_PRINTER_SINK_H_
#define KINSPAN_OUTPUT_PRINTER_SINK_H_

#include <span>
#include <string>
#include <vector>

#include "output/page_geometry.h"
#include "output/paginator.h"

namespace kinspan {

// The raw bytes of one step, as the printer has always received them: a
// line gets the left margin in blanks (an empty line none) and CR LF; a
// form feed is the byte 0x0C; the compressed-print steps are the user's
// codes. Opening and closing the job are no bytes.
std::string RawStepBytes(const PrintStep& step, const PageGeometry& geometry);

// The bytes of each job the steps hold, in order.
std::vector<std::string> RawPrintJobs(std::span<const PrintStep> steps,
                                      const PageGeometry& geometry);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_PRINTER_SINK_H_
