#include "output/pdf_sink.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <memory>

#include "host/console.h"
#include "host/cp437.h"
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
constexpr int kA4Lines = 70;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// The writer of a stream, and the first failure it gave.
struct StreamTarget {
  PdfWriter write;
  Status failure = Status::Ok();
};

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
  PdfFontReport report;
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  if (cairo_scaled_font_get_type(scaled) != CAIRO_FONT_TYPE_FT) return report;
  FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
  if (face == nullptr) return report;
  if (face->family_name != nullptr) report.family = face->family_name;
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
      DrawText(line.row, line.compressed, std::max(0, int{geometry_.leftMargin}),
               Cp437ToUtf8(SurnameCapitals(line.line)));
    }
    const int row = PageNumberRow(geometry_);
    const bool rowFree = std::none_of(sheet.lines.begin(), sheet.lines.end(),
                                      [&](const SheetLine& line) { return line.row == row; });
    if (row >= 0 && rowFree) {
      const std::string text =
          "Page " + std::to_string(number) + " of " + std::to_string(count);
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
    const double baseline = top + (kLineHeight - (font.ascent + font.descent)) / 2 + font.ascent;
    cairo_move_to(cr_, left_ + margin * cell, baseline);
    cairo_show_text(cr_, utf8.c_str());
  }

  cairo_t* cr_;
  const PageGeometry& geometry_;
  double normalSize_ = 12;
  double compressedSize_ = 7;
  double left_ = 0;
};

}  // namespace

// A PDF surface drawing sheets page by page, its bytes going to a writer.
class PdfCanvas {
 public:
  // Fails before a byte is written when the font is not kPdfFontFamily.
  static Status Open(const PageGeometry& geometry, const std::string& title, PdfWriter write,
                     std::unique_ptr<PdfCanvas>* canvas) {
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

  // A document dropped unfinished writes nothing more: cairo would end it.
  ~PdfCanvas() {
    if (surface_ && target_.failure.ok()) target_.failure = Status::Failure("PDF: dropped");
  }
  PdfCanvas(const PdfCanvas&) = delete;
  PdfCanvas& operator=(const PdfCanvas&) = delete;

  // Ends the document: the writer's failure, or cairo's.
  Status Finish() {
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
  StreamTarget target_;
  Surface surface_;
  Context cr_;
  std::unique_ptr<PageDrawer> drawer_;
};

PdfFontReport CheckPdfFont() {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
  Context cr(cairo_create(surface.get()));
  SelectFont(cr.get());
  return ReportFont(cr.get());
}

PdfPageSize PdfPageSizeFor(const PageGeometry& geometry) {
  const int lines = std::max<int>(1, geometry.paperHeight);
  return PdfPageSize{geometry.paperHeight == kA4Lines ? kA4Width : kLetterWidth,
                     lines * kLineHeight};
}

int PageNumberRow(const PageGeometry& geometry) {
  if (geometry.bottomMargin < 1 || geometry.paperHeight < 1) return -1;
  const int margin = std::min<int>(geometry.bottomMargin, geometry.paperHeight);
  return geometry.paperHeight - (margin + 1) / 2;
}

Status RenderPdf(std::span<const Sheet> sheets, const PageGeometry& geometry,
                 const std::string& title, std::string* pdf) {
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
  if (count == 0) canvas->BlankPage();
  if (Status finished = canvas->Finish(); !finished.ok()) return finished;
  *pdf = std::move(bytes);
  return Status::Ok();
}

Status PdfDocument(std::span<const ReportEvent> events, const PageGeometry& geometry,
                   std::string* pdf) {
  const std::vector<PrintStep> steps = LayOut(events, geometry);
  const std::vector<Sheet> sheets = LayOutSheets(steps, geometry);
  const TitleEvent* first = nullptr;
  for (const ReportEvent& event : events) {
    first = std::get_if<TitleEvent>(&event);
    if (first != nullptr) break;
  }
  return RenderPdf(sheets, geometry, PdfTitle(first), pdf);
}

std::string PdfTitle(const TitleEvent* first) {
  if (first == nullptr) return "Relatives";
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
    : sheets_(geometry), pageCount_(pageCount), canvas_(std::move(canvas)) {}

PdfStream::~PdfStream() = default;

void PdfStream::Add(const ReportEvent& event) {
  sheets_.Add(event, &done_);
  DrawDone();
}

void PdfStream::DrawDone() {
  for (const Sheet& sheet : done_) canvas_->Draw(sheet, ++drawn_, pageCount_);
  done_.clear();
}

Status PdfStream::Finish() {
  sheets_.Finish(&done_);
  DrawDone();
  if (drawn_ == 0) canvas_->BlankPage();
  return canvas_->Finish();
}

}  // namespace kinspan
