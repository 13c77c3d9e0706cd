#include "output/pdf_sink.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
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
constexpr int kA4Lines = 70;

using Surface = CairoSurface;
using Context = CairoContext;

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

std::string PdfTitle(std::span<const ReportEvent> events) {
  for (const ReportEvent& event : events) {
    if (const auto* title = std::get_if<TitleEvent>(&event)) {
      std::string text = SurnameCapitals(TitleLine(*title));
      text.erase(0, text.find_first_not_of(' '));
      return Cp437ToUtf8(text);
    }
  }
  return "Relatives";
}

}  // namespace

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
  const PdfPageSize size = PdfPageSizeFor(geometry);
  std::string bytes;
  Surface surface(
      cairo_pdf_surface_create_for_stream(AppendToString, &bytes, size.width, size.height));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, title.c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Kinspan");
  Context cr(cairo_create(surface.get()));
  SelectFont(cr.get());
  if (const PdfFontReport font = ReportFont(cr.get()); font.family != kPdfFontFamily) {
    return Status::Failure(std::string("PDF: the font ") + kPdfFontFamily +
                           " is not installed (fontconfig gives \"" + font.family + "\")");
  }
  cairo_set_source_rgb(cr.get(), 0, 0, 0);
  PageDrawer drawer(cr.get(), geometry, size.width);
  const int count = static_cast<int>(sheets.size());
  for (int n = 0; n < count; ++n) {
    drawer.Draw(sheets[static_cast<std::size_t>(n)], n + 1, count);
    cairo_show_page(cr.get());
  }
  if (count == 0) cairo_show_page(cr.get());
  cr.reset();
  cairo_surface_finish(surface.get());
  if (cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    return Status::Failure(std::string("PDF: ") + cairo_status_to_string(status));
  }
  *pdf = std::move(bytes);
  return Status::Ok();
}

Status PdfDocument(std::span<const ReportEvent> events, const PageGeometry& geometry,
                   std::string* pdf) {
  const std::vector<PrintStep> steps = LayOut(events, geometry, IndexWidth::Whole);
  const std::vector<Sheet> sheets = LayOutSheets(steps, geometry);
  return RenderPdf(sheets, geometry, PdfTitle(events), pdf);
}

}  // namespace kinspan
