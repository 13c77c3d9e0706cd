/*
 * Lays reports out for paper in two stages. Paginator turns each event into print steps (lines,
 * form feeds, job and compression switches) and keeps the lines used on the page between calls, so
 * events must come in report order. SheetBuilder then plays the steps like a printer, giving each
 * line a row on a sheet. LayOut and LayOutSheets run the stages over a whole list.
 */
#include "output/paginator.h"

#include <algorithm>

#include "output/report_lines.h"

namespace kinspan {

namespace {

PrintStep Step(PrintStepKind kind) { return PrintStep{kind, {}}; }
PrintStep LineStep(MarkedText line) { return PrintStep{PrintStepKind::Line, std::move(line)}; }
PrintStep EmptyLine() { return LineStep({}); }

}  // namespace

void Paginator::Add(std::vector<PrintStep>& steps, const MarkedText& line) {
  steps.push_back(LineStep(line));
}

void Paginator::NewPage(std::vector<PrintStep>& steps) {
  steps.push_back(Step(PrintStepKind::FormFeed));
  // This blank line comes whatever the margin, and the loop adds the rest: a margin of 6 gives 1
  // and 5.
  steps.push_back(EmptyLine());
  for (int i = 1; i < geometry_.topMargin; ++i) steps.push_back(EmptyLine());
  count_ = geometry_.topMargin;
}

// Breaks as soon as the page is full, not when the next line comes: with the default 66 lines and
// margins of 6, the line that brings the count to 60 is followed at once by a new page.
void Paginator::CountLine(std::vector<PrintStep>& steps) {
  ++count_;
  if (count_ >= geometry_.paperHeight - geometry_.bottomMargin) NewPage(steps);
}

void Paginator::AddBelow(std::vector<PrintStep>& steps, const MarkedText& line) {
  // Checks before adding, unlike CountLine, so a page is started only when there is a line to put
  // on it.
  if (count_ >= geometry_.paperHeight - geometry_.bottomMargin) NewPage(steps);
  Add(steps, line);
  ++count_;
}

void Paginator::EndPdfReport(std::vector<PrintStep>& steps, const ReportEndEvent& end) {
  for (const MarkedText& line : CodeKeyLines(end.key)) AddBelow(steps, line);
  if (end.abandoned) {
    AddBelow(steps, {});
    AddBelow(steps, MarkedText{AbandonedNotice(end.lines)});
  }
}

std::vector<PrintStep> Paginator::Lay(const ReportEvent& event) {
  std::vector<PrintStep> steps;
  const bool pdf = form_ == PrintForm::Pdf;
  std::vector<MarkedText> lines = ReportLines(event, pdf ? IndexWidth::Whole : IndexWidth::Cut);
  if (const auto* heading = std::get_if<SectionHeadingEvent>(&event); pdf && heading != nullptr) {
    // Relies on ReportLines giving a heading's title as its second line.
    lines[1].text = CentredLine(SidedTitle(*heading));
  }
  // Counts the lines but never breaks the page, so a heading stays in one piece; the next counted
  // line finds the page full.
  auto addAll = [&] {
    for (const MarkedText& line : lines) Add(steps, line);
    count_ += static_cast<int>(lines.size());
  };
  if (std::holds_alternative<TitleEvent>(event)) {
    steps.push_back(Step(PrintStepKind::OpenJob));
    jobOpen_ = true;
    // Has to follow OpenJob, at which SheetBuilder sets compression back to off.
    if (geometry_.compressedPrint()) steps.push_back(Step(PrintStepKind::CompressOn));
    for (int i = 0; i < geometry_.topMargin; ++i) steps.push_back(EmptyLine());
    count_ = geometry_.topMargin;
    addAll();
  } else if (std::holds_alternative<RelativeEvent>(event) ||
             std::holds_alternative<IndexEntryEvent>(event)) {
    Add(steps, lines.front());
    CountLine(steps);
  } else if (std::holds_alternative<SectionsEndEvent>(event)) {
    // The index is therefore printed at normal width.
    if (geometry_.compressedPrint()) steps.push_back(Step(PrintStepKind::CompressOff));
  } else if (std::holds_alternative<IndexHeadingEvent>(event)) {
    NewPage(steps);
    addAll();
  } else if (std::holds_alternative<BatchNoticeEvent>(event)) {
    // A notice is a job of its own and leaves count_ and jobOpen_ alone.
    steps.push_back(Step(PrintStepKind::OpenJob));
    for (int i = 0; i < geometry_.topMargin; ++i) steps.push_back(EmptyLine());
    Add(steps, lines.front());
    steps.push_back(Step(PrintStepKind::FormFeed));
    steps.push_back(EmptyLine());
    steps.push_back(Step(PrintStepKind::CloseJob));
  } else if (const auto* end = std::get_if<ReportEndEvent>(&event)) {
    // An end without an open job, such as a second one, gives no steps.
    if (jobOpen_) {
      // The key of codes and the abandoned notice are laid out only in the PDF form.
      if (pdf) EndPdfReport(steps, *end);
      steps.push_back(Step(PrintStepKind::FormFeed));
      steps.push_back(EmptyLine());
      steps.push_back(Step(PrintStepKind::CloseJob));
      jobOpen_ = false;
    }
  } else {
    addAll();  // headings and summaries
  }
  return steps;
}

std::vector<PrintStep> LayOut(std::span<const ReportEvent> events, const PageGeometry& geometry,
                              PrintForm form) {
  Paginator paginator(geometry, form);
  std::vector<PrintStep> steps;
  for (const ReportEvent& event : events) {
    std::vector<PrintStep> more = paginator.Lay(event);
    steps.insert(steps.end(), more.begin(), more.end());
  }
  return steps;
}

std::vector<Sheet> LayOutSheets(std::span<const PrintStep> steps, const PageGeometry& geometry,
                                std::vector<SheetPlace>* places) {
  SheetBuilder builder(geometry);
  std::vector<Sheet> sheets;
  // SheetBuilder appends one place for each step, so old ones would shift the match between places
  // and steps.
  if (places != nullptr) places->clear();
  builder.Add(steps, &sheets, places);
  builder.Finish(&sheets);
  return sheets;
}

SheetBuilder::SheetBuilder(const PageGeometry& geometry)
    : rows_(std::max<int>(1, geometry.paperHeight)) {}

// Hands over the sheet even when it is blank, as a form feed does.
void SheetBuilder::Eject(std::vector<Sheet>* done) {
  done->push_back(std::move(sheet_));
  ++ejected_;
  sheet_ = Sheet{};
  row_ = 0;
}

// Drops a blank sheet without counting it. The form feed and empty line that end a job thus leave
// no extra sheet.
void SheetBuilder::EjectIfPrinted(std::vector<Sheet>* done) {
  if (!sheet_.lines.empty()) {
    done->push_back(std::move(sheet_));
    ++ejected_;
  }
  sheet_ = Sheet{};
  row_ = 0;
}

void SheetBuilder::Add(std::span<const PrintStep> steps, std::vector<Sheet>* done,
                       std::vector<SheetPlace>* places) {
  for (const PrintStep& step : steps) {
    // Taken before the step runs, since the step may change the row or the sheet.
    if (places != nullptr) {
      // A line past the last row prints at the top of the next sheet.
      const bool next = step.kind == PrintStepKind::Line && row_ >= rows_;
      places->push_back(next ? SheetPlace{ejected_ + 1, 0} : SheetPlace{ejected_, row_});
    }
    switch (step.kind) {
      case PrintStepKind::OpenJob:
        EjectIfPrinted(done);
        compressed_ = false;
        break;
      case PrintStepKind::CompressOn:
        compressed_ = true;
        break;
      case PrintStepKind::CompressOff:
        compressed_ = false;
        break;
      case PrintStepKind::Line:
        if (row_ >= rows_) Eject(done);
        // An empty line only moves down a row, so a sheet of empty lines still counts as blank.
        if (!step.line.text.empty()) sheet_.lines.push_back(SheetLine{row_, step.line, compressed_});
        ++row_;
        break;
      case PrintStepKind::FormFeed:
        Eject(done);
        break;
      case PrintStepKind::CloseJob:
        EjectIfPrinted(done);
        break;
    }
  }
}

void SheetBuilder::Finish(std::vector<Sheet>* done) { EjectIfPrinted(done); }

}  // namespace kinspan
