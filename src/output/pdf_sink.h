#ifndef KINSPAN_OUTPUT_PDF_SINK_H_
#define KINSPAN_OUTPUT_PDF_SINK_H_

#include <cstddef>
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

// A bookmark of the PDF's outline: a report (level 0) or a section under
// the report before it (level 1), leading to a row of a sheet.
struct PdfBookmark {
  int level = 0;
  std::string title;  // UTF-8
  int sheet = 0;      // from 0
  int row = 0;
  bool operator==(const PdfBookmark&) const = default;
};

// The sheets of the events in the PDF's form (see Paginator and
// LayOutSheets), and their bookmarks: one for each report, its title
// ("Relatives of Sam HOLT"), and under it one for each section, the index
// and the key, with its count ("GrandParents: 4"), each leading to the
// line of its title.
struct PdfLayout {
  std::vector<Sheet> sheets;
  std::vector<PdfBookmark> bookmarks;
};
PdfLayout LayOutPdf(std::span<const ReportEvent> events, const PageGeometry& geometry);

// LayOutPdf as the events come: each sheet once it is ejected, each
// bookmark once its count is known, which for a section is when the next
// bookmark begins. Bookmarks come in the order LayOutPdf gives them.
class PdfPager {
 public:
  explicit PdfPager(const PageGeometry& geometry);
  // Appends the sheets and the bookmarks the event completes.
  void Add(const ReportEvent& event, std::vector<Sheet>* sheets,
           std::vector<PdfBookmark>* bookmarks);
  // The last sheet and the bookmarks still held.
  void Finish(std::vector<Sheet>* sheets, std::vector<PdfBookmark>* bookmarks);

 private:
  // A bookmark being laid out: the step its title is, counted from the
  // first, and the count of lines after it (-1: none shown).
  struct Mark {
    PdfBookmark bookmark;
    std::size_t step = 0;
    int count = -1;
    bool placed = false;
    bool counted = false;
  };
  void Begin(Mark mark);
  void Place(std::size_t first, std::span<const SheetPlace> places);
  void Release(std::vector<PdfBookmark>* bookmarks);

  Paginator paginator_;
  SheetBuilder builder_;
  std::size_t steps_ = 0;   // laid out so far
  std::vector<Mark> held_;  // in order, not yet handed out
  std::vector<SheetPlace> places_;
};

// Draws the sheets as PDF pages into *pdf: each line at its row (6 lines
// per inch) and, after the left margin, in cells of 10 to the inch, or
// about 17 for compressed print; every byte as its code page 437 glyph in
// Unicode, so the text can be selected and searched; the surname with its
// accented capitals. "Page n of m" stands centred on PageNumberRow when
// the sheet has no line there. No sheets gives one blank page. The
// bookmarks become the document's outline. A failure when the font is not
// kPdfFontFamily or cairo cannot write the PDF.
Status RenderPdf(std::span<const Sheet> sheets, const PageGeometry& geometry,
                 const std::string& title, std::string* pdf,
                 std::span<const PdfBookmark> bookmarks = {});

// The pages of LayOutPdf with their bookmarks, titled by the first
// report's title.
Status PdfDocument(std::span<const ReportEvent> events, const PageGeometry& geometry,
                   std::string* pdf);

// A PDF's title: the title line of its first report, or "Relatives".
std::string PdfTitle(const TitleEvent* first);

// Where a PDF's bytes go as cairo makes them. A failure stops the drawing
// and is what Finish returns.
using PdfWriter = std::function<Status(std::string_view bytes)>;

class PdfCanvas;

// The same PDF as PdfDocument gives for the events, drawn as they come
// (see PdfPager): each sheet once it is ejected, so a batch holds the
// sheet being printed, the bookmarks (added to the outline at the end)
// and cairo's own state, not its pages. "Page n of m" takes m from
// `pageCount`, the sheets the whole batch gives, counted ahead.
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

  PdfPager pager_;
  std::vector<Sheet> done_;
  std::vector<PdfBookmark> marks_;  // the document's, so far
  int pageCount_;
  int drawn_ = 0;
  std::unique_ptr<PdfCanvas> canvas_;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_PDF_SINK_H_
