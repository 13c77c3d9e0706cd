#ifndef KINSPAN_OUTPUT_PDF_SINK_H_
#define KINSPAN_OUTPUT_PDF_SINK_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"
#include "output/page_geometry.h"
#include "output/paginator.h"
#include "output/report_events.h"

namespace kinspan {

// The one font the PDF is drawn in: monospaced, with every glyph of code
// page 437 (box drawing included).
inline constexpr const char* kPdfFontFamily = "DejaVu Sans Mono";

// The font that fontconfig gives for kPdfFontFamily, and the code page 437
// bytes whose glyph it lacks.
struct PdfFontReport {
  std::string family;
  std::vector<std::uint8_t> missingGlyphs;
};
PdfFontReport CheckPdfFont();

// Page size in points: the paper height at 6 lines per inch; A4's width
// (210 mm) for paper of 70 lines, US Letter's (8.5 in) otherwise.
struct PdfPageSize {
  double width = 0;
  double height = 0;
};
PdfPageSize PdfPageSizeFor(const PageGeometry& geometry);

// The row of a sheet's page number: the middle of the bottom margin; -1
// when the geometry has no bottom margin.
int PageNumberRow(const PageGeometry& geometry);

// Draws the sheets as PDF pages into *pdf: each line at its row (6 lines
// per inch) and, after the left margin, in cells of 10 to the inch, or
// about 17 for compressed print; every byte as its code page 437 glyph in
// Unicode, so the text can be selected and searched; the surname with its
// accented capitals. "Page n of m" stands centred on PageNumberRow when
// the sheet has no line there. No sheets gives one blank page. A failure
// when the font is not kPdfFontFamily or cairo cannot write the PDF.
Status RenderPdf(std::span<const Sheet> sheets, const PageGeometry& geometry,
                 const std::string& title, std::string* pdf);

// The printed pages of the events (see LayOut and LayOutSheets), titled by
// the first report's title.
Status PdfDocument(std::span<const ReportEvent> events, const PageGeometry& geometry,
                   std::string* pdf);

// A PDF's title: the title line of its first report, or "Relatives".
std::string PdfTitle(const TitleEvent* first);

// Where a PDF's bytes go as cairo makes them. A failure stops the drawing
// and is what Finish returns.
using PdfWriter = std::function<Status(std::string_view bytes)>;

class PdfCanvas;

// The same PDF as RenderPdf gives for the sheets of the events (see
// SheetStream), drawn as they come: each sheet once it is ejected, so a
// batch holds the sheet being printed and cairo's own state, not its
// pages. "Page n of m" takes m from `pageCount`, the sheets the whole
// batch gives, counted ahead.
class PdfStream {
 public:
  // Fails before a byte is written when the font is not kPdfFontFamily.
  static Status Open(const PageGeometry& geometry, const std::string& title, int pageCount,
                     PdfWriter write, std::unique_ptr<PdfStream>* stream);
  PdfStream(const PageGeometry& geometry, int pageCount, std::unique_ptr<PdfCanvas> canvas);
  ~PdfStream();
  PdfStream(const PdfStream&) = delete;
  PdfStream& operator=(const PdfStream&) = delete;

  void Add(const ReportEvent& event);
  // Draws the last sheet and ends the document; a blank page when there
  // was none.
  Status Finish();

 private:
  void DrawDone();

  SheetStream sheets_;
  std::vector<Sheet> done_;
  int pageCount_;
  int drawn_ = 0;
  std::unique_ptr<PdfCanvas> canvas_;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_PDF_SINK_H_
