/*
 * Runs over a batch's report events once to learn what the document's start must say, keeping
 * counts and the first title but not the sheets. With page geometry each event also goes through
 * the paginator, and Finish must be called to count the sheets it still holds.
 */
#include "output/document_outline.h"

namespace kinspan {

OutlineSink::OutlineSink(const PageGeometry* pages, bool spouseLines)
    : seekSpouseLines_(spouseLines) {
  if (pages != nullptr) sheets_.emplace(*pages, PrintForm::Pdf);
}

Status OutlineSink::Emit(const ReportEvent& event) {
  if (const auto* title = std::get_if<TitleEvent>(&event)) {
    if (outline_.reports++ == 0) outline_.first = *title;
    if (!sheets_ && !seekSpouseLines_) return Status::Failure("the title is all an outline needs");
  }
  if (const auto* relative = std::get_if<RelativeEvent>(&event); relative && relative->spouse) {
    outline_.spouseLines = true;
    // From here on, without pages, later reports stop at their titles again.
    seekSpouseLines_ = false;
    if (!sheets_) return Status::Failure("a spouse line is all an outline needs");
  }
  if (sheets_) {
    // Finished sheets are counted and dropped at once, so done_ is empty before each call.
    sheets_->Add(event, &done_);
    outline_.sheets += static_cast<int>(done_.size());
    done_.clear();
  }
  return Status::Ok();
}

DocumentOutline OutlineSink::Finish() {
  if (sheets_) {
    sheets_->Finish(&done_);
    outline_.sheets += static_cast<int>(done_.size());
    done_.clear();
  }
  return outline_;
}

DocumentOutline OutlineOf(std::span<const ReportEvent> events, const PageGeometry* pages) {
  OutlineSink sink(pages, true);
  // A failure stops a live report; these events are all here.
  for (const ReportEvent& event : events) (void)sink.Emit(event);
  return sink.Finish();
}

}  // namespace kinspan
