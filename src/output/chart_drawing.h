#ifndef KINSPAN_OUTPUT_CHART_DRAWING_H_
#define KINSPAN_OUTPUT_CHART_DRAWING_H_

#include <span>
#include <string>

#include "host/status.h"
#include "output/chart.h"
#include "output/page_geometry.h"

namespace kinspan {

// The charts drawn with cairo in kPdfFontFamily, on paper of the size the
// PDF report takes for `geometry` (see PdfPageSizeFor). Each box holds
// BoxLines of its person; each page has its chart's title (with "part n
// of m" when there are more) above it, and a chart's last page its
// caption below. A failure when the font is not installed or cairo
// cannot write.

// One PDF page for each page of each chart, in order.
Status ChartsPdf(std::span<const Chart> charts, const PageGeometry& geometry, std::string* pdf);

// One SVG image, as wide as the paper, every page of every chart below the
// one before, each as high as it needs.
Status ChartsSvg(std::span<const Chart> charts, const PageGeometry& geometry, std::string* svg);

// One self-contained HTML page (UTF-8): each chart's title as a heading,
// its pages as SVG in the page (each image's ids made its own), and its
// caption as text.
Status ChartsHtml(std::span<const Chart> charts, const PageGeometry& geometry, std::string* html);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_CHART_DRAWING_H_
