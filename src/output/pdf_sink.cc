/*
 * Turns report events into a PDF drawn with cairo, with numbered pages and an outline of reports
 * and sections. PdfPager lays each event out as print steps, feeds them to the sheet builder and
 * ties each bookmark to the step that prints its title; PdfCanvas owns the cairo surface and draws
 * sheets and outline. RenderPdf draws sheets laid out beforehand, while PdfStream draws each one
 * as it is ejected and so must be told the page count first. Either way the order is open, draw,
 * add bookmarks, finish, and a writer's failure while drawing comes back only from Finish.
 */
#include "output/pdf_sink.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "host/console.h"
#include "text/cp437.h"
#include "output/cairo_handles.h"
#include "output/capitals.h"
#include "output/report_lines.h"

namespace kinspan {

namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kLineHeight = kPointsPerInch / 6.0;
constexpr double kCell = kPointsPerInch / 10.0;
constexpr double kCompressedCell = kPointsPerInch / 17.14;
constexpr double kA4Width = 210.0 / 25.4 * kPointsPerInch;
constexpr double kLetterWidth = 8.5 * kPointsPerInch;
// 70 lines of 12 points are 840 points, just under the height of A4, so this line count is what
// selects the A4 width.
constexpr int kA4Lines = 70;

using Surface = CairoSurface;
using Context = CairoContext;

// The writer of a stream, and the first failure it gave.
struct StreamTarget {
  PdfWriter write;
  Status failure = Status::Ok();
};

// Called by cairo with each run of bytes. Once the writer has failed it is not called again, so
// the failure kept is the first one and nothing is written after a gap.
cairo_status_t WriteToTarget(void* closure, const unsigned char* data, unsigned int length) {
  auto* target = static_cast<StreamTarget*>(closure);
  if (!target->failure.ok()) return CAIRO_STATUS_WRITE_ERROR;
  target->failure = target->write(std::string_view(reinterpret_cast<const char*>(data), length));
  return target->failure.ok() ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void SelectFont(cairo_t* cr) {
  cairo_select_font_face(cr, kPdfFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
}

// The family of the font cairo draws with, and the code page 437 bytes it
// has no glyph for.
PdfFontReport ReportFont(cairo_t* cr) {
  // Stays empty when cairo's font is not a FreeType one or gives no face; the empty family then
  // fails the comparison in PdfCanvas::Open.
  PdfFontReport report;
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_get_type(scaled) != CAIRO_FONT_TYPE_FT) return report;
  FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
  if (face == nullptr) return report;
  if (face->family_name != nullptr) report.family = face->family_name;
  // Byte 0 and the blank are left out, as neither needs a glyph. The face may be used only until
  // it is unlocked below.
  for (int byte = 1; byte < 256; ++byte) {
    if (byte == ' ') continue;
    const char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    if (FT_Get_Char_Index(face, glyph) == 0) {
      report.missingGlyphs.push_back(static_cast<std::uint8_t>(byte));
    }
  }
  cairo_ft_scaled_font_unlock_face(scaled);
  return report;
}

// The font size whose advance is one cell, the font being monospaced.
double SizeForCell(cairo_t* cr, double cell) {
  // Measures at size 100 and scales: an advance of 60 there gives 100 * 7.2 / 60 = 12 for a normal
  // cell. With no advance to measure, a character is taken to be 0.6 of the size wide, which also
  // gives 12.
  cairo_set_font_size(cr, 100.0);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, "M", &extents);
  return extents.x_advance > 0 ? 100.0 * cell / extents.x_advance : cell / 0.6;
}

class PageDrawer {
 public:
  PageDrawer(cairo_t* cr, const PageGeometry& geometry, double pageWidth)
      : cr_(cr), geometry_(geometry) {
    normalSize_ = SizeForCell(cr, kCell);
    compressedSize_ = SizeForCell(cr, kCompressedCell);
    // The 80 columns of normal print stand in the middle of the paper.
    left_ = std::max(0.0, (pageWidth - kScreenColumns * kCell) / 2.0);
  }

  void Draw(const Sheet& sheet, int number, int count) {
    for (const SheetLine& line : sheet.lines) {
      // The margin is passed as a number of cells, so its width follows the line's pitch; a
      // negative one counts as none.
      DrawText(line.row, line.compressed, std::max(0, int{geometry_.leftMargin}),
               Cp437ToUtf8(SurnameCapitals(line.line)));
    }
    // The page number goes in the bottom margin, but headings and summaries may run down into it;
    // a row that already has text keeps it and the page goes without a number.
    const int row = PageNumberRow(geometry_);
    const bool rowFree = std::none_of(sheet.lines.begin(), sheet.lines.end(),
                                      [&](const SheetLine& line) { return line.row == row; });
    if (row >= 0 && rowFree) {
      const std::string text =
          "Page " + std::to_string(number) + " of " + std::to_string(count);
      // Always normal print with no left margin, so the number is centred on the 80 columns
      // whatever the report uses.
      DrawText(row, false, 0, CentredLine(text));
    }
  }

 private:
  void DrawText(int row, bool compressed, int margin, const std::string& utf8) {
    const double size = compressed ? compressedSize_ : normalSize_;
    const double cell = compressed ? kCompressedCell : kCell;
    cairo_set_font_size(cr_, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr_, &font);
    const double top = row * kLineHeight;
    // Centres the font's height in the row, even when it is taller than the row. Row 2 has its top
    // at 24; with an ascent of 11 and a descent of 3 the baseline is 24 + (12 - 14) / 2 + 11 = 34.
    const double baseline = top + (kLineHeight - (font.ascent + font.descent)) / 2 + font.ascent;
    cairo_move_to(cr_, left_ + margin * cell, baseline);
    cairo_show_text(cr_, utf8.c_str());
  }

  cairo_t* cr_;
  // A reference, so the geometry must outlive the drawer; PdfCanvas passes its own member, not its
  // caller's argument.
  const PageGeometry& geometry_;
  double normalSize_ = 12;
  double compressedSize_ = 7;
  double left_ = 0;
};

// The first step with text among `steps`, counted from `offset`.
std::size_t FirstText(const std::vector<PrintStep>& steps, std::size_t offset) {
  // A heading may be preceded by a form feed and blank lines when the page turns. Taking the
  // event's first step instead would put its bookmark on the sheet before.
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == PrintStepKind::Line && !steps[i].line.text.empty()) return offset + i;
  }
  return offset;
}

std::string Utf8(const MarkedText& text) { return Cp437ToUtf8(SurnameCapitals(text)); }

}  // namespace

// A PDF surface drawing sheets page by page, its bytes going to a writer.
class PdfCanvas {
 public:
  // Fails before a byte is written when the font is not kPdfFontFamily.
  static Status Open(const PageGeometry& geometry, const std::string& title, PdfWriter write,
                     std::unique_ptr<PdfCanvas>* canvas) {
    // Checked on a scratch surface first, so that a missing font is found before a PDF surface
    // exists.
    const std::string family = CheckPdfFont().family;
    if (family != kPdfFontFamily) return MissingFont(family);
    auto made = std::unique_ptr<PdfCanvas>(new PdfCanvas(geometry, std::move(write)));
    const PdfPageSize size = PdfPageSizeFor(geometry);
    made->surface_.reset(cairo_pdf_surface_create_for_stream(WriteToTarget, &made->target_,
                                                             size.width, size.height));
    cairo_pdf_surface_set_metadata(made->surface_.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
    cairo_pdf_surface_set_metadata(made->surface_.get(), CAIRO_PDF_METADATA_CREATOR, "Kinspan");
    made->cr_.reset(cairo_create(made->surface_.get()));
    SelectFont(made->cr_.get());
    // Checked again on the surface that will be drawn on. Returning here drops the canvas, and its
    // destructor stops the writer.
    if (const PdfFontReport font = ReportFont(made->cr_.get()); font.family != kPdfFontFamily) {
      return MissingFont(font.family);
    }
    cairo_set_source_rgb(made->cr_.get(), 0, 0, 0);
    made->drawer_ = std::make_unique<PageDrawer>(made->cr_.get(), made->geometry_, size.width);
    *canvas = std::move(made);
    return Status::Ok();
  }

  void Draw(const Sheet& sheet, int number, int count) {
    drawer_->Draw(sheet, number, count);
    cairo_show_page(cr_.get());
  }
  void BlankPage() { cairo_show_page(cr_.get()); }

  // Adds the bookmarks to the outline: each section under the report
  // before it, each report open. A destination is the top of its line's
  // row, on one of the document's `pages`.
  void AddBookmarks(std::span<const PdfBookmark> bookmarks, int pages) {
    // A mark on sheet 2 (from 0), row 10, links to page 3 at 120 points from the top. The clamp
    // keeps the link on a page that exists, since cairo rejects others.
    for (const PdfBookmark& mark : bookmarks) {
      char link[64];
      std::snprintf(link, sizeof link, "page=%d pos=[0 %.2f]",
                    std::clamp(mark.sheet + 1, 1, pages), mark.row * kLineHeight);
      const bool top = mark.level == 0;
      // Level 0 marks are reports and hang from the root; the others hang from the latest report,
      // or from the root when none has come yet.
      const int id = cairo_pdf_surface_add_outline(
          surface_.get(), top ? CAIRO_PDF_OUTLINE_ROOT : report_, mark.title.c_str(), link,
          top ? CAIRO_PDF_OUTLINE_FLAG_OPEN : static_cast<cairo_pdf_outline_flags_t>(0));
      if (top) report_ = id;
    }
  }

  // A document dropped unfinished writes nothing more: cairo would end it.
  ~PdfCanvas() {
    // Runs before the members are destroyed, so when the surface goes and cairo tries to write the
    // document's end, WriteToTarget refuses it. After Finish surface_ is null and nothing is
    // changed.
    if (surface_ && target_.failure.ok()) target_.failure = Status::Failure("PDF: dropped");
  }
  // cairo holds the address of target_ and the drawer refers to geometry_, so a canvas must stay
  // where it was made.
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  // Ends the document: the writer's failure, or cairo's.
  Status Finish() {
    // The context goes before its surface is finished; finishing sends the last bytes to the
    // writer, so both failures are read only afterwards. The writer's comes first because cairo
    // would report it merely as a write error. Nothing may be drawn after this.
    cr_.reset();
    cairo_surface_finish(surface_.get());
    const cairo_status_t status = cairo_surface_status(surface_.get());
    surface_.reset();
    if (!target_.failure.ok()) return target_.failure;
    if (status != CAIRO_STATUS_SUCCESS) {
      return Status::Failure(std::string("PDF: ") + cairo_status_to_string(status));
    }
    return Status::Ok();
  }

 private:
  PdfCanvas(const PageGeometry& geometry, PdfWriter write)
      : geometry_(geometry), target_{std::move(write)} {}

  static Status MissingFont(const std::string& family) {
    return Status::Failure(std::string("PDF: the font ") + kPdfFontFamily +
                           " is not installed (fontconfig gives \"" + family + "\")");
  }

  PageGeometry geometry_;
  // Declared before surface_ so that it is destroyed after it: cairo can still call the writer
  // while the surface is being destroyed.
  StreamTarget target_;
  Surface surface_;
  Context cr_;
  std::unique_ptr<PageDrawer> drawer_;
  int report_ = CAIRO_PDF_OUTLINE_ROOT;  // the last report's bookmark
};

PdfPager::PdfPager(const PageGeometry& geometry)
    : paginator_(geometry, PrintForm::Pdf), builder_(geometry) {}

// Steps are numbered across all events, steps_ being the number of the first one laid here. A mark
// must be held before the steps are placed, and steps_ may move on only after that, because Place
// looks marks up by these numbers.
void PdfPager::Add(const ReportEvent& event, std::vector<Sheet>* sheets,
                   std::vector<PdfBookmark>* bookmarks) {
  const std::vector<PrintStep> more = paginator_.Lay(event);
  const std::size_t at = FirstText(more, steps_);
  if (const auto* title = std::get_if<TitleEvent>(&event)) {
    const std::string lead = "Relatives of ";
    // The surname's position shifts by the 13 characters put in front: in "A B" it begins at 2, in
    // "Relatives of A B" at 15.
    Begin({{0, Utf8(MarkedText{lead + title->name.text, title->name.surnameBegin + lead.size(),
                               title->name.surnameLength})},
           at});
  } else if (const auto* heading = std::get_if<SectionHeadingEvent>(&event)) {
    std::string text = SidedTitle(*heading);
    text.erase(0, text.find_first_not_of(' '));
    // A count of 0 makes this a counted section, raised by the events that follow; the key's count
    // below is known at once.
    Begin({{1, Cp437ToUtf8(text)}, at, 0});
  } else if (std::holds_alternative<IndexHeadingEvent>(event)) {
    Begin({{1, std::string(kIndexHeadingLine.substr(kIndexHeadingLine.find('I')))}, at, 0});
  } else if (const auto* end = std::get_if<ReportEndEvent>(&event); end && !end->key.empty()) {
    Begin({{1, std::string(kCodeKeyHeading)}, at, static_cast<int>(end->key.size())});
  } else if (!held_.empty() && held_.back().count >= 0 &&
             ((std::holds_alternative<RelativeEvent>(event) &&
               !std::get<RelativeEvent>(event).spouse) ||
              std::holds_alternative<IndexEntryEvent>(event))) {
    // Spouses are not counted: a heading "Children" followed by three relatives, one of them a
    // spouse, becomes "Children: 2". The last mark held is the open section, as it cannot be
    // released before the next one begins.
    ++held_.back().count;
  }
  // Holds the places of this event's steps alone, since Place takes its first entry to be step
  // steps_.
  places_.clear();
  builder_.Add(more, sheets, &places_);
  Place(steps_, places_);
  steps_ += more.size();
  Release(bookmarks);
}

void PdfPager::Finish(std::vector<Sheet>* sheets, std::vector<PdfBookmark>* bookmarks) {
  // The last sheet is handed out first; then no more steps or relatives can come, so every mark
  // left is released.
  builder_.Finish(sheets);
  // A bookmark whose title no step followed leads to the first page.
  for (Mark& mark : held_) {
    mark.placed = true;
    mark.counted = true;
  }
  Release(bookmarks);
}

// A section's count ends where the next bookmark begins.
void PdfPager::Begin(Mark mark) {
  // A mark with a negative count has nothing to wait for and is counted from the start; the others
  // wait for the next mark or for Finish.
  if (!held_.empty()) held_.back().counted = true;
  mark.counted = mark.count < 0;
  held_.push_back(std::move(mark));
}

void PdfPager::Place(std::size_t first, std::span<const SheetPlace> places) {
  for (Mark& mark : held_) {
    // With steps 10 to 13 just placed, a mark on step 12 takes the third place; a mark on step 14
    // waits for a later event.
    if (mark.placed || mark.step < first || mark.step >= first + places.size()) continue;
    mark.bookmark.sheet = places[mark.step - first].sheet;
    mark.bookmark.row = places[mark.step - first].row;
    mark.placed = true;
  }
}

void PdfPager::Release(std::vector<PdfBookmark>* bookmarks) {
  std::size_t done = 0;
  // Stops at the first mark that is not ready, even if later ones are, so bookmarks come out in
  // document order and each section follows its report.
  for (; done < held_.size() && held_[done].placed && held_[done].counted; ++done) {
    Mark& mark = held_[done];
    if (mark.count >= 0) mark.bookmark.title += ": " + std::to_string(mark.count);
    bookmarks->push_back(std::move(mark.bookmark));
  }
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(done));
}

PdfLayout LayOutPdf(std::span<const ReportEvent> events, const PageGeometry& geometry) {
  PdfPager pager(geometry);
  PdfLayout layout;
  for (const ReportEvent& event : events) pager.Add(event, &layout.sheets, &layout.bookmarks);
  pager.Finish(&layout.sheets, &layout.bookmarks);
  return layout;
}

PdfFontReport CheckPdfFont() {
  // A one-pixel image is enough to make cairo choose the font, with no document or writer needed.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  Context cr(cairo_create(surface.get()));
  SelectFont(cr.get());
  return ReportFont(cr.get());
}

PdfPageSize PdfPageSizeFor(const PageGeometry& geometry) {
  // 66 lines give 612 by 792 points, 70 give the A4 width by 840. At least one line is kept so
  // that the page has some height.
  const int lines = std::max<int>(1, geometry.paperHeight);
  return PdfPageSize{geometry.paperHeight == kA4Lines ? kA4Width : kLetterWidth,
                     lines * kLineHeight};
}

int PageNumberRow(const PageGeometry& geometry) {
  // The middle of the bottom margin, or -1 when there is none to print in. With 66 lines and a
  // margin of 6 it is row 66 - 3 = 63; with a margin of 1, the last row, 65. Limiting the margin
  // to the paper keeps the row from going negative.
  if (geometry.bottomMargin < 1 || geometry.paperHeight < 1) return -1;
  const int margin = std::min<int>(geometry.bottomMargin, geometry.paperHeight);
  return geometry.paperHeight - (margin + 1) / 2;
}

Status RenderPdf(std::span<const Sheet> sheets, const PageGeometry& geometry,
                 const std::string& title, std::string* pdf,
                 std::span<const PdfBookmark> bookmarks) {
  // Collected here and moved to *pdf at the very end, so a failure leaves the caller's string as
  // it was.
  std::string bytes;
  std::unique_ptr<PdfCanvas> canvas;
  const PdfWriter append = [&bytes](std::string_view more) {
    bytes.append(more);
    return Status::Ok();
  };
  if (Status opened = PdfCanvas::Open(geometry, title, append, &canvas); !opened.ok()) {
    return opened;
  }
  const int count = static_cast<int>(sheets.size());
  for (int n = 0; n < count; ++n) canvas->Draw(sheets[static_cast<std::size_t>(n)], n + 1, count);
  // A document without sheets still gets one page, which is also why the bookmarks are told of at
  // least one.
  if (count == 0) canvas->BlankPage();
  canvas->AddBookmarks(bookmarks, std::max(count, 1));
  if (Status finished = canvas->Finish(); !finished.ok()) return finished;
  *pdf = std::move(bytes);
  return Status::Ok();
}

Status PdfDocument(std::span<const ReportEvent> events, const PageGeometry& geometry,
                   std::string* pdf) {
  const PdfLayout layout = LayOutPdf(events, geometry);
  const TitleEvent* first = nullptr;
  // Leaves the first title found, or null when no event is one, for which PdfTitle has its own
  // text.
  for (const ReportEvent& event : events) {
    first = std::get_if<TitleEvent>(&event);
    if (first != nullptr) break;
  }
  return RenderPdf(layout.sheets, geometry, PdfTitle(first), pdf, layout.bookmarks);
}

std::string PdfTitle(const TitleEvent* first) {
  if (first == nullptr) return "Relatives";
  // The capitals come before the centring blanks are removed, because the surname's position is
  // counted from the start of the whole line.
  std::string text = SurnameCapitals(TitleLine(*first));
  text.erase(0, text.find_first_not_of(' '));
  return Cp437ToUtf8(text);
}

Status PdfStream::Open(const PageGeometry& geometry, const std::string& title, int pageCount,
                       PdfWriter write, std::unique_ptr<PdfStream>* stream) {
  std::unique_ptr<PdfCanvas> canvas;
  if (Status opened = PdfCanvas::Open(geometry, title, std::move(write), &canvas); !opened.ok()) {
    return opened;
  }
  *stream = std::make_unique<PdfStream>(geometry, pageCount, std::move(canvas));
  return Status::Ok();
}

PdfStream::PdfStream(const PageGeometry& geometry, int pageCount,
                     std::unique_ptr<PdfCanvas> canvas)
    : pager_(geometry), pageCount_(pageCount), canvas_(std::move(canvas)) {}

// Defined here, where PdfCanvas is a complete type, as its unique_ptr needs to delete it.
PdfStream::~PdfStream() = default;

void PdfStream::Add(const ReportEvent& event) {
  pager_.Add(event, &done_, &marks_);
  DrawDone();
}

void PdfStream::DrawDone() {
  // Numbers pages from 1 as they are drawn, against the total given to Open; clearing the list
  // then lets each sheet go once it is on the surface.
  for (const Sheet& sheet : done_) canvas_->Draw(sheet, ++drawn_, pageCount_);
  done_.clear();
}

Status PdfStream::Finish() {
  // Hands out the last sheet and the marks still held, so it must come before the final drawing
  // and the outline.
  pager_.Finish(&done_, &marks_);
  DrawDone();
  if (drawn_ == 0) canvas_->BlankPage();
  // cairo numbers an outline's objects as they are added: added after the
  // last page, as RenderPdf adds them, they leave the bytes the same.
  canvas_->AddBookmarks(marks_, std::max(pageCount_, 1));
  return canvas_->Finish();
}

}  // namespace kinspan
