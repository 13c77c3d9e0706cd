#ifndef KINSPAN_OUTPUT_PAGINATOR_H_
#define KINSPAN_OUTPUT_PAGINATOR_H_

#include <span>
#include <vector>

#include "output/page_geometry.h"
#include "output/report_events.h"
#include "output/report_lines.h"

namespace kinspan {

// What a printer is told to do, in order. The raw printer turns each step
// into bytes; the PDF draws the sheets they make (see LayOutSheets).
enum class PrintStepKind {
  OpenJob,      // a print job begins
  CompressOn,   // compressed print from here (only when it is set)
  CompressOff,  // normal print from here (only when it is set)
  Line,         // a line and its line end; an empty line is a line end alone
  FormFeed,     // the sheet is ejected
  CloseJob,     // the print job ends
};

struct PrintStep {
  PrintStepKind kind = PrintStepKind::Line;
  MarkedText line;  // for Line
  bool operator==(const PrintStep&) const = default;
};

// The printer's pages, or the PDF's: the same pages, but with the index
// entries whole, the removed-cousin sections with their side (see
// SidedTitle), and each report ending with the key to its codes and an
// abandoned one with its notice, on its last page, after the last line.
enum class PrintForm { Printer, Pdf };

// Turns a report's events into print steps, counting lines as the printer
// always has: the title opens the job, sends the compressed-print codes
// and the top margin; a relative's line (and an index entry) that brings
// the count to the bottom margin turns the page, which is a form feed, a
// line end and the rest of the top margin; headings and summaries count
// but never turn a page. The index starts on a new page with its own
// count; a report ends with a form feed and a line end. A batch notice is
// a job and a page of its own: its line after the top margin, as a
// report's first line, then a form feed and a line end.
class Paginator {
 public:
  explicit Paginator(const PageGeometry& geometry, PrintForm form = PrintForm::Printer)
      : geometry_(geometry), form_(form) {}
  std::vector<PrintStep> Lay(const ReportEvent& event);

  // The printed lines on the current page, from its top edge.
  int lineCount() const { return count_; }

 private:
  void Add(std::vector<PrintStep>& steps, const MarkedText& line);
  void CountLine(std::vector<PrintStep>& steps);
  void NewPage(std::vector<PrintStep>& steps);
  // A line after which the page may be full: a full page turns first.
  void AddBelow(std::vector<PrintStep>& steps, const MarkedText& line);
  void EndPdfReport(std::vector<PrintStep>& steps, const ReportEndEvent& end);

  PageGeometry geometry_;
  PrintForm form_;
  int count_ = 0;
  bool jobOpen_ = false;
};

// Every step for the events, one paginator for them all.
std::vector<PrintStep> LayOut(std::span<const ReportEvent> events, const PageGeometry& geometry,
                              PrintForm form = PrintForm::Printer);

// A printed line on a sheet: `row` counts from 0 at the top edge; the
// column starts at the left margin in cells of the pitch in use.
struct SheetLine {
  int row = 0;
  MarkedText line;
  bool compressed = false;
  bool operator==(const SheetLine&) const = default;
};

struct Sheet {
  std::vector<SheetLine> lines;  // only those with text
  bool operator==(const Sheet&) const = default;
};

// The sheets the steps print, as continuous paper of paperHeight lines
// does: a form feed ejects the sheet; a line past the last row goes to the
// top of the next sheet; every job starts on a sheet of its own. A sheet
// still blank when its job ends (the line end after the last form feed)
// is never ejected, so it is not one.
// With `places`, also where each step prints: the sheet (from 0) and the
// row of a line; for any other step, where the next line would go.
struct SheetPlace {
  int sheet = 0;
  int row = 0;
  bool operator==(const SheetPlace&) const = default;
};
std::vector<Sheet> LayOutSheets(std::span<const PrintStep> steps, const PageGeometry& geometry,
                                std::vector<SheetPlace>* places = nullptr);

// LayOutSheets as the steps come: each sheet is handed out once it is
// ejected, so only the sheet being printed is held.
class SheetBuilder {
 public:
  explicit SheetBuilder(const PageGeometry& geometry);
  // Every sheet the steps eject is appended to *done; with `places`, the
  // place of each step (see LayOutSheets), its sheet counted from the
  // builder's first.
  void Add(std::span<const PrintStep> steps, std::vector<Sheet>* done,
           std::vector<SheetPlace>* places = nullptr);
  // The sheet in the printer, when anything is printed on it.
  void Finish(std::vector<Sheet>* done);

 private:
  void Eject(std::vector<Sheet>* done);
  void EjectIfPrinted(std::vector<Sheet>* done);

  int rows_;
  Sheet sheet_;
  int ejected_ = 0;  // the sheets handed out
  int row_ = 0;
  bool compressed_ = false;
};

// The sheets of events as they come: one Paginator feeding one
// SheetBuilder, as LayOutSheets(LayOut(events, geometry, form)) lays them
// all at once.
class SheetStream {
 public:
  explicit SheetStream(const PageGeometry& geometry, PrintForm form = PrintForm::Printer)
      : paginator_(geometry, form), builder_(geometry) {}
  void Add(const ReportEvent& event, std::vector<Sheet>* done) {
    builder_.Add(paginator_.Lay(event), done);
  }
  void Finish(std::vector<Sheet>* done) { builder_.Finish(done); }

 private:
  Paginator paginator_;
  SheetBuilder builder_;
};

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_PAGINATOR_H_
