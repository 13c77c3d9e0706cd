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
  steps.push_back(EmptyLine());
  for (int i = 1; i < geometry_.topMargin; ++i) steps.push_back(EmptyLine());
  count_ = geometry_.topMargin;
}

void Paginator::CountLine(std::vector<PrintStep>& steps) {
  ++count_;
  if (count_ >= geometry_.paperHeight - geometry_.bottomMargin) NewPage(steps);
}

void Paginator::AddBelow(std::vector<PrintStep>& steps, const MarkedText& line) {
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
    lines[1].text = CentredLine(SidedTitle(*heading));
  }
  auto addAll = [&] {
    for (const MarkedText& line : lines) Add(steps, line);
    count_ += static_cast<int>(lines.size());
  };
  if (std::holds_alternative<TitleEvent>(event)) {
    steps.push_back(Step(PrintStepKind::OpenJob));
    jobOpen_ = true;
    if (geometry_.compressedPrint()) steps.push_back(Step(PrintStepKind::CompressOn));
    for (int i = 0; i < geometry_.topMargin; ++i) steps.push_back(EmptyLine());
    count_ = geometry_.topMargin;
    addAll();
  } else if (std::holds_alternative<RelativeEvent>(event) ||
             std::holds_alternative<IndexEntryEvent>(event)) {
    Add(steps, lines.front());
    CountLine(steps);
  } else if (std::holds_alternative<SectionsEndEvent>(event)) {
    if (geometry_.compressedPrint()) steps.push_back(Step(PrintStepKind::CompressOff));
  } else if (std::holds_alternative<IndexHeadingEvent>(event)) {
    NewPage(steps);
    addAll();
  } else if (std::holds_alternative<BatchNoticeEvent>(event)) {
    steps.push_back(Step(PrintStepKind::OpenJob));
    for (int i = 0; i < geometry_.topMargin; ++i) steps.push_back(EmptyLine());
    Add(steps, lines.front());
    steps.push_back(Step(PrintStepKind::FormFeed));
    steps.push_back(EmptyLine());
    steps.push_back(Step(PrintStepKind::CloseJob));
  } else if (const auto* end = std::get_if<ReportEndEvent>(&event)) {
    if (jobOpen_) {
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
  const int rows = std::max<int>(1, geometry.paperHeight);
  std::vector<Sheet> sheets;
  Sheet sheet;
  int row = 0;
  bool compressed = false;
  auto eject = [&] {
    sheets.push_back(std::move(sheet));
    sheet = Sheet{};
    row = 0;
  };
  auto ejectIfPrinted = [&] {
    if (!sheet.lines.empty()) sheets.push_back(std::move(sheet));
    sheet = Sheet{};
    row = 0;
  };
  if (places != nullptr) places->clear();
  for (const PrintStep& step : steps) {
    if (places != nullptr) {
      // A line past the last row prints at the top of the next sheet.
      const bool next = step.kind == PrintStepKind::Line && row >= rows;
      places->push_back(next ? SheetPlace{static_cast<int>(sheets.size()) + 1, 0}
                             : SheetPlace{static_cast<int>(sheets.size()), row});
    }
    switch (step.kind) {
      case PrintStepKind::OpenJob:
        ejectIfPrinted();
        compressed = false;
        break;
      case PrintStepKind::CompressOn:
        compressed = true;
        break;
      case PrintStepKind::CompressOff:
        compressed = false;
        break;
      case PrintStepKind::Line:
        if (row >= rows) eject();
        if (!step.line.text.empty()) sheet.lines.push_back(SheetLine{row, step.line, compressed});
        ++row;
        break;
      case PrintStepKind::FormFeed:
        eject();
        break;
      case PrintStepKind::CloseJob:
        ejectIfPrinted();
        break;
    }
  }
  ejectIfPrinted();
  return sheets;
}

}  // namespace kinspan
