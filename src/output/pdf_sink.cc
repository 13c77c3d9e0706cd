#include "output/pdf_sink.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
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

// The bookmarks as the outline: each section under the report before it,
// each report open. A destination is the top of its line's row.
void AddOutline(cairo_surface_t* surface, std::span<const PdfBookmark> bookmarks, int pages) {
  int report = CAIRO_PDF_OUTLINE_ROOT;
  for (const PdfBookmark& mark : bookmarks) {
    char link[64];
    std::snprintf(link, sizeof link, "page=%d pos=[0 %.2f]", std::clamp(mark.sheet + 1, 1, pages),
                  mark.row * kLineHeight);
    const bool top = mark.level == 0;
    const int id = cairo_pdf_surface_add_outline(
        surface, top ? CAIRO_PDF_OUTLINE_ROOT : report, mark.title.c_str(), link,
        top ? CAIRO_PDF_OUTLINE_FLAG_OPEN : static_cast<cairo_pdf_outline_flags_t>(0));
    if (top) report = id;
  }
}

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

// The first step with text among `steps`, counted from `offset`.
std::size_t FirstText(const std::vector<PrintStep>& steps, std::size_t offset) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == PrintStepKind::Line && !steps[i].line.text.empty()) return offset + i;
  }
  return offset;
}

// A bookmark while the steps are laid out: the step its title is, and the
// count of lines after it, which its title gives.
struct Mark {
  int level = 0;
  std::string title;
  std::size_t step = 0;
  int count = -1;  // none shown
};

std::string Utf8(const MarkedText& text) { return Cp437ToUtf8(SurnameCapitals(text)); }

}  // namespace

PdfLayout LayOutPdf(std::span<const ReportEvent> events, const PageGeometry& geometry) {
  Paginator paginator(geometry, PrintForm::Pdf);
  std::vector<PrintStep> steps;
  std::vector<Mark> marks;
  for (const ReportEvent& event : events) {
    std::vector<PrintStep> more = paginator.Lay(event);
    const std::size_t at = FirstText(more, steps.size());
    if (const auto* title = std::get_if<TitleEvent>(&event)) {
      const std::string lead = "Relatives of ";
      marks.push_back({0, Utf8(MarkedText{lead + title->name.text,
                                          title->name.surnameBegin + lead.size(),
                                          title->name.surnameLength}),
                       at});
    } else if (const auto* heading = std::get_if<SectionHeadingEvent>(&event)) {
      std::string text = SidedTitle(*heading);
      text.erase(0, text.find_first_not_of(' '));
      marks.push_back({1, Cp437ToUtf8(text), at, 0});
    } else if (std::holds_alternative<IndexHeadingEvent>(event)) {
      marks.push_back({1, std::string(kIndexHeadingLine.substr(kIndexHeadingLine.find('I'))), at, 0});
    } else if (const auto* end = std::get_if<ReportEndEvent>(&event); end && !end->key.empty()) {
      marks.push_back({1, std::string(kCodeKeyHeading), at, static_cast<int>(end->key.size())});
    } else if (!marks.empty() && marks.back().count >= 0 &&
               ((std::holds_alternative<RelativeEvent>(event) &&
                 !std::get<RelativeEvent>(event).spouse) ||
                std::holds_alternative<IndexEntryEvent>(event))) {
      ++marks.back().count;
    }
    steps.insert(steps.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
  }
  PdfLayout layout;
  std::vector<SheetPlace> places;
  layout.sheets = LayOutSheets(steps, geometry, &places);
  for (const Mark& mark : marks) {
    const SheetPlace place = mark.step < places.size() ? places[mark.step] : SheetPlace{};
    std::string title = mark.title;
    if (mark.count >= 0) title += ": " + std::to_string(mark.count);
    layout.bookmarks.push_back({mark.level, std::move(title), place.sheet, place.row});
  }
  return layout;
}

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
                 const std::string& title, std::string* pdf,
                 std::span<const PdfBookmark> bookmarks) {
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
  AddOutline(surface.get(), bookmarks, std::max(count, 1));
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
  const PdfLayout layout = LayOutPdf(events, geometry);
  return RenderPdf(layout.sheets, geometry, PdfTitle(events), pdf, layout.bookmarks);
}

}  // namespace kinspan
