/*
 * Draws charts already laid out on a grid as a PDF, as one SVG image, or as an HTML page with an
 * SVG for each chart. PagesOf flattens the charts into pages with their headings; for each page
 * PageGeometryOf turns cells into points and ChartPainter draws through a cairo context. The PDF
 * gives each chart page a sheet, while Svg first measures the pages and then stacks them in one
 * tall image. The caller's string is assigned at the very end, so a failure leaves it as it was.
 */
#include "output/chart_drawing.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "text/cp437.h"
#include "output/cairo_handles.h"
#include "output/chart_text.h"
#include "output/html_sink.h"
#include "output/pdf_sink.h"

namespace kinspan {

namespace {

// Lengths are in points, 72 to the inch, so the margin is half an inch.
constexpr double kMargin = 36;
constexpr double kFontSize = 8.5;
constexpr double kTitleSize = 12;
constexpr double kLineHeight = 11;
constexpr double kPadding = 4;
constexpr double kLineWidth = 0.8;

using Surface = CairoSurface;
using Context = CairoContext;

Status CheckFont() {
  const PdfFontReport font = CheckPdfFont();
  // Fontconfig names a substitute when a family is missing, so comparing the names is what reveals
  // it.
  if (font.family == kPdfFontFamily) return Status::Ok();
  return Status::Failure(std::string("chart: the font ") + kPdfFontFamily +
                         " is not installed (fontconfig gives \"" + font.family + "\")");
}

// One page of a chart and what stands around it.
struct PageToDraw {
  // Both pointers lead into the caller's charts, which must stay in place until the drawing is
  // done.
  const Chart* chart = nullptr;
  const ChartPage* page = nullptr;
  std::string heading;
  bool caption = false;  // the chart's last page
};

std::vector<PageToDraw> PagesOf(std::span<const Chart> charts, bool words) {
  std::vector<PageToDraw> pages;
  for (const Chart& chart : charts) {
    const std::size_t count = chart.pages.size();
    for (std::size_t p = 0; p < count; ++p) {
      // Without words the title is left out but the part number stays: three pages titled "Tree"
      // are headed "Tree, part 1 of 3" or just "part 1 of 3", and a single page has no heading at
      // all.
      PageToDraw page{&chart, &chart.pages[p], words ? chart.title : "", false};
      if (count > 1) {
        page.heading += (page.heading.empty() ? "" : ", ") + std::string("part ") +
                        std::to_string(p + 1) + " of " + std::to_string(count);
      }
      page.caption = words && p + 1 == count;
      pages.push_back(std::move(page));
    }
  }
  return pages;
}

// The sizes of a page's cells in points, and where its grid starts.
class PageGeometryOf {
 public:
  PageGeometryOf(const PageToDraw& draw, double paperWidth, double charWidth)
      : draw_(draw), charWidth_(charWidth) {
    const ChartPage& page = *draw.page;
    const double width = paperWidth - 2 * kMargin;
    width_ = width;
    if (page.flow == ChartFlow::Right) {
      cellWidth_ = width / 4;
      gap_ = 14;
    } else {
      cellWidth_ = width / 2;
      gap_ = 24;
    }
    // Must be set before the loop below, since Chars() works from it.
    boxWidth_ = cellWidth_ - gap_;
    int lines = 1;
    // Looks at every page of the chart, not just this one, so the tallest text sets one box height
    // for them all.
    for (const ChartPage& each : draw.chart->pages) {
      for (const ChartBox& box : each.boxes) {
        lines = std::max(lines, static_cast<int>(BoxLines(box.person, Chars()).size()));
      }
    }
    // Two lines give 2 * 11 + 2 * 4 = 30 points; the cell is then 49 high flowing right and 64
    // flowing down.
    boxHeight_ = lines * kLineHeight + 2 * kPadding;
    // Room under each box for a marker.
    cellHeight_ = page.flow == ChartFlow::Right ? boxHeight_ + kLineHeight + 8 : boxHeight_ + 34;
    // Up to four columns flowing right, or two flowing down, leave the bracket at zero or below no
    // margin: the grid starts at the left margin.
    left_ = kMargin + (width - std::max(page.columns, page.flow == ChartFlow::Right ? 4 : 2) *
                                   cellWidth_) / 2;
    // A lone column would stand in the left half. On paper 612 wide the cell is 270, so the box
    // starts at 36 + 135 + 12 = 183 and, 246 wide, is centred on 306.
    if (page.flow == ChartFlow::Down && page.columns == 1) left_ += cellWidth_ / 2;
    left_ += gap_ / 2;
    // The last line height leaves room for a marker above the top row.
    top_ = kMargin + (draw.heading.empty() ? 0 : 2 * kLineHeight) + kLineHeight;
  }

  // Flowing right on paper 612 wide, a box is 135 - 14 = 121 points; less the padding and at 5.1 a
  // character, that makes 22. The floor of 4 keeps the wrapping width positive however narrow the
  // box.
  int Chars() const { return std::max(4, static_cast<int>((boxWidth_ - 2 * kPadding) / charWidth_)); }
  double Left(const ChartBox& box) const { return left_ + box.column * cellWidth_; }
  double Top(const ChartBox& box) const { return top_ + box.row * cellHeight_; }
  double Right(const ChartBox& box) const { return Left(box) + boxWidth_; }
  double Bottom(const ChartBox& box) const { return Top(box) + boxHeight_; }
  double CentreX(const ChartBox& box) const { return Left(box) + boxWidth_ / 2; }
  double MiddleY(const ChartBox& box) const { return Top(box) + boxHeight_ / 2; }
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  // Below the grid's last row and the markers under it.
  double GridBottom() const {
    // Takes off the space below the last row's boxes, then goes two lines down from their bottom
    // edge: one for a marker, the next for the caption's first baseline.
    return top_ + draw_.page->rows * cellHeight_ - (cellHeight_ - boxHeight_) + 2 * kLineHeight;
  }
  // The caption's lines, broken to fit the paper at the caption's size.
  std::vector<std::string> Caption() const {
    std::vector<std::string> lines;
    if (!draw_.caption) return lines;
    // The character width was measured at 8.5 but the caption is drawn at 9.5, so it is scaled up:
    // 5.1 becomes 5.7, and 540 points hold 94 characters.
    const int chars = static_cast<int>(width_ / (charWidth_ * (kFontSize + 1) / kFontSize));
    for (const std::string& caption : draw_.chart->caption) {
      for (std::string& line : WrapText(caption, chars)) lines.push_back(std::move(line));
    }
    return lines;
  }
  // The whole page's height: the grid, then the caption.
  double Height() const {
    return GridBottom() + static_cast<double>(Caption().size()) * kLineHeight + kMargin;
  }

 private:
  // A reference, so the PageToDraw must outlive this object.
  const PageToDraw& draw_;
  double charWidth_;
  double width_ = 0;
  double cellWidth_ = 0;
  double gap_ = 0;
  double boxWidth_ = 0;
  double boxHeight_ = 0;
  double cellHeight_ = 0;
  double left_ = 0;
  double top_ = 0;
};

// Measures and paints pages on a context it does not own, which must outlive it. The character
// width taken at construction decides the line breaks, and through them the box heights.
class ChartPainter {
 public:
  explicit ChartPainter(cairo_t* cr) : cr_(cr) {
    cairo_select_font_face(cr, kPdfFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, kFontSize);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, "M", &extents);
    // Falls back to 0.6 of the size when the font reports no advance, as Chars() and Caption()
    // divide by this.
    charWidth_ = extents.x_advance > 0 ? extents.x_advance : kFontSize * 0.6;
  }

  double HeightOf(const PageToDraw& draw, double paperWidth) const {
    return PageGeometryOf(draw, paperWidth, charWidth_).Height();
  }

  void Paint(const PageToDraw& draw, double paperWidth) {
    const PageGeometryOf at(draw, paperWidth, charWidth_);
    const ChartPage& page = *draw.page;
    cairo_set_source_rgb(cr_, 0, 0, 0);
    if (!draw.heading.empty()) {
      Text(draw.heading, kMargin, kMargin + kTitleSize, kTitleSize);
    }
    cairo_set_line_width(cr_, kLineWidth);
    // Links go first so that the filled boxes cover any line running behind them.
    for (const ChartLink& link : page.links) Link(at, page, link);
    for (const ChartBox& box : page.boxes) Box(at, box);
    for (const ChartMarker& marker : page.markers) Marker(at, page, marker);
    double y = at.GridBottom();
    for (const std::string& line : at.Caption()) {
      Text(Cp437ToUtf8(line), kMargin, y, kFontSize + 1);
      y += kLineHeight;
    }
  }

 private:
  void Text(const std::string& utf8, double x, double baseline, double size) {
    // Set on each call, because headings, captions and box texts differ in size and the context
    // keeps the last one.
    cairo_set_font_size(cr_, size);
    cairo_move_to(cr_, x, baseline);
    cairo_show_text(cr_, utf8.c_str());
  }

  void Box(const PageGeometryOf& at, const ChartBox& box) {
    cairo_rectangle(cr_, at.Left(box), at.Top(box), at.boxWidth(), at.boxHeight());
    // A box with RIN 0 gets full red and so a warmer tint than the others.
    cairo_set_source_rgb(cr_, box.person.rin == 0 ? 1.0 : 0.96, 0.96, 0.93);
    // Keeps the rectangle as the current path, so that the stroke below can outline it.
    cairo_fill_preserve(cr_);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_stroke(cr_);
    // The same wrapping as in the geometry's constructor, so the lines fit the height reserved for
    // them.
    const std::vector<std::string> lines = BoxLines(box.person, at.Chars());
    double baseline = at.Top(box) + kPadding + kLineHeight - 2.5;
    for (const std::string& line : lines) {
      Text(Cp437ToUtf8(line), at.Left(box) + kPadding, baseline, kFontSize);
      baseline += kLineHeight;
    }
  }

  // Adds to the path without drawing; Link strokes everything at its end.
  void Line(double x1, double y1, double x2, double y2) {
    cairo_move_to(cr_, x1, y1);
    cairo_line_to(cr_, x2, y2);
  }

  // The link's indexes are used unchecked, so they must be valid positions in this page's boxes.
  void Link(const PageGeometryOf& at, const ChartPage& page, const ChartLink& link) {
    const ChartBox& from = page.boxes[static_cast<std::size_t>(link.from)];
    const ChartBox& to = page.boxes[static_cast<std::size_t>(link.to)];
    if (link.kind == ChartLink::Kind::Marriage) {
      Line(at.Right(from), at.MiddleY(from) - 1.5, at.Left(to), at.MiddleY(to) - 1.5);
      Line(at.Right(from), at.MiddleY(from) + 1.5, at.Left(to), at.MiddleY(to) + 1.5);
    } else if (page.flow == ChartFlow::Right) {
      // 7 is half the 14-point gap between columns, so the upright part runs midway between the
      // boxes.
      const double bend = at.Left(to) - 7;
      cairo_move_to(cr_, at.Right(from), at.MiddleY(from));
      cairo_line_to(cr_, bend, at.MiddleY(from));
      cairo_line_to(cr_, bend, at.MiddleY(to));
      cairo_line_to(cr_, at.Left(to), at.MiddleY(to));
    } else {
      double x = at.CentreX(from);
      double y = at.Bottom(from);
      if (link.partner >= 0) {
        // Midway between the couple, starting at the lower of the two marriage lines. This lies in
        // the gap when the partner stands to the right of `from`.
        x = (at.Right(from) + at.Left(page.boxes[static_cast<std::size_t>(link.partner)])) / 2;
        y = at.MiddleY(from) + 1.5;
      }
      // Children in one row share this height, so their lines join into one bar. With 34 points
      // between rows it runs 22 below the row above, clear of a marker's baseline at 11.
      const double bend = at.Top(to) - 12;
      cairo_move_to(cr_, x, y);
      cairo_line_to(cr_, x, bend);
      cairo_line_to(cr_, at.CentreX(to), bend);
      cairo_line_to(cr_, at.CentreX(to), at.Top(to));
    }
    cairo_stroke(cr_);
  }

  void Marker(const PageGeometryOf& at, const ChartPage& page, const ChartMarker& marker) {
    const ChartBox& box = page.boxes[static_cast<std::size_t>(marker.box)];
    cairo_select_font_face(cr_, kPdfFontFamily, CAIRO_FONT_SLANT_OBLIQUE, CAIRO_FONT_WEIGHT_NORMAL);
    const double y = marker.after ? at.Bottom(box) + kLineHeight : at.Top(box) - 3;
    Text(Cp437ToUtf8(marker.text), at.Left(box) + kPadding, y, kFontSize);
    // Back to upright, since the context keeps its font and the caption and later pages are drawn
    // with it.
    cairo_select_font_face(cr_, kPdfFontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  }

  cairo_t* cr_;
  double charWidth_ = 5;
};

Status Finish(Surface& surface, Context& cr, std::string* bytes, std::string* out) {
  // The order matters: the context lets go of the surface, finishing writes the remaining output
  // into `bytes`, and just then do the status and the bytes tell the whole result.
  cr.reset();
  cairo_surface_finish(surface.get());
  if (cairo_status_t status = cairo_surface_status(surface.get()); status != CAIRO_STATUS_SUCCESS) {
    return Status::Failure(std::string("chart: ") + cairo_status_to_string(status));
  }
  *out = std::move(*bytes);
  return Status::Ok();
}

// The pages as one SVG image, their words drawn or not.
Status Svg(std::span<const Chart> charts, const PageGeometry& geometry, bool words,
           std::string* svg) {
  if (Status font = CheckFont(); !font.ok()) return font;
  const double width = PdfPageSizeFor(geometry).width;
  const std::vector<PageToDraw> pages = PagesOf(charts, words);
  double height = 0;
  {
    // An SVG surface needs its height when it is created, so the pages are measured beforehand on
    // a tiny image that is thrown away.
    Surface scratch(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1));
    Context cr(cairo_create(scratch.get()));
    const ChartPainter measure(cr.get());
    for (const PageToDraw& page : pages) height += measure.HeightOf(page, width);
  }
  // Declared before the surface so that it is destroyed after it; cairo may still write here while
  // the surface closes.
  std::string bytes;
  // With no pages the height is 0, and the minimum still gives an image of one point.
  Surface surface(cairo_svg_surface_create_for_stream(AppendToString, &bytes, width,
                                                      std::max(height, 1.0)));
  Context cr(cairo_create(surface.get()));
  ChartPainter painter(cr.get());
  double y = 0;
  for (const PageToDraw& page : pages) {
    cairo_save(cr.get());
    // Paint places everything from the page's own top, so the origin moves down instead; the
    // restore keeps the shifts from adding up.
    cairo_translate(cr.get(), 0, y);
    painter.Paint(page, width);
    cairo_restore(cr.get());
    y += painter.HeightOf(page, width);
  }
  return Finish(surface, cr, &bytes, svg);
}

// An SVG image made to stand in a page beside others: without its XML
// declaration, every id and reference to one prefixed.
std::string InlineSvg(std::string svg, const std::string& prefix) {
  if (svg.starts_with("<?xml")) svg.erase(0, svg.find('\n') + 1);
  // Images in one HTML page share a single space of ids, so equal names in two charts would clash.
  // With the prefix "c2-", id="a" becomes id="c2-a" and url(#a) becomes url(#c2-a).
  for (const std::string_view from : {"id=\"", "href=\"#", "url(#"}) {
    const std::string to = std::string(from) + prefix;
    for (std::size_t at = svg.find(from); at != std::string::npos;
         at = svg.find(from, at + to.size())) {
      svg.replace(at, from.size(), to);
    }
  }
  return svg;
}

constexpr std::string_view kHtmlStyle = R"(
body { font-family: system-ui, -apple-system, "Segoe UI", Roboto, sans-serif; color: #1a1a1a;
       background: #fff; max-width: 52rem; margin: 0 auto; padding: 1rem; line-height: 1.5; }
h1 { font-size: 1.3rem; margin: 1.5rem 0 0.5rem; }
svg { width: 100%; height: auto; display: block; }
.caption { margin: 0.25rem 0 2rem; }
@media print { .chart + .chart { break-before: page; } }
)";

}  // namespace

// Gives each chart page a sheet of the paper's size, with title and caption drawn in. The first
// chart's title names the whole document.
Status ChartsPdf(std::span<const Chart> charts, const PageGeometry& geometry, std::string* pdf) {
  if (Status font = CheckFont(); !font.ok()) return font;
  const PdfPageSize size = PdfPageSizeFor(geometry);
  std::string bytes;
  Surface surface(
      cairo_pdf_surface_create_for_stream(AppendToString, &bytes, size.width, size.height));
  const std::string title = charts.empty() ? "Chart" : charts.front().title;
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE,
                                 Cp437ToUtf8(title).c_str());
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "Kinspan");
  Context cr(cairo_create(surface.get()));
  ChartPainter painter(cr.get());
  const std::vector<PageToDraw> pages = PagesOf(charts, true);
  for (const PageToDraw& page : pages) {
    painter.Paint(page, size.width);
    cairo_show_page(cr.get());
  }
  // With nothing to draw, the document still gets one blank page.
  if (pages.empty()) cairo_show_page(cr.get());
  return Finish(surface, cr, &bytes, pdf);
}

// Stacks the pages of all charts in a single image, titles and captions drawn as part of it.
Status ChartsSvg(std::span<const Chart> charts, const PageGeometry& geometry, std::string* svg) {
  return Svg(charts, geometry, true, svg);
}

// Titles and captions become HTML text, so the images are made without them and the browser breaks
// the caption's lines.
Status ChartsHtml(std::span<const Chart> charts, const PageGeometry& geometry, std::string* html) {
  const std::string title =
      charts.empty() ? std::string("Chart") : Cp437ToUtf8(charts.front().title);
  std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                     "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                     "<title>" + HtmlEscape(title) + "</title>\n<style>" +
                     std::string(kHtmlStyle) + "</style>\n</head>\n<body>\n";
  for (std::size_t i = 0; i < charts.size(); ++i) {
    const Chart& chart = charts[i];
    page += "<section class=\"chart\">\n<h1>" + HtmlEscape(Cp437ToUtf8(chart.title)) + "</h1>\n";
    std::string svg;
    // A span of one chart, so each gets its own image; a failure here returns before the caller's
    // string is touched.
    if (Status drawn = Svg(std::span<const Chart>(&chart, 1), geometry, false, &svg); !drawn.ok()) {
      return drawn;
    }
    // Counts from 1, so the charts' ids begin with "c1-", "c2-" and so on.
    page += InlineSvg(std::move(svg), "c" + std::to_string(i + 1) + "-");
    page += "<div class=\"caption\">\n";
    for (const std::string& line : chart.caption) {
      page += "<p>" + HtmlEscape(Cp437ToUtf8(line)) + "</p>\n";
    }
    page += "</div>\n</section>\n";
  }
  page += "</body>\n</html>\n";
  *html = std::move(page);
  return Status::Ok();
}

}  // namespace kinspan
