#include "output/document_outline.h"

#include <gtest/gtest.h>

#include "output/test_events.h"

namespace kinspan {
namespace {

// A batch of two reports and a notice between them.
std::vector<ReportEvent> Batch() {
  std::vector<ReportEvent> events = LargeFamilyEvents();
  events.push_back(BatchNoticeEvent{"Line 2 of B.RIN skipped"});
  const std::vector<ReportEvent> holt = HoltEvents();
  events.insert(events.end(), holt.begin(), holt.end());
  return events;
}

TEST(DocumentOutlineTest, CountsTheReportsAndTheSheetsAPdfHas) {
  const std::vector<ReportEvent> events = Batch();
  const PageGeometry page;
  const DocumentOutline outline = OutlineOf(events, &page);
  EXPECT_EQ(outline.reports, 2);
  ASSERT_TRUE(outline.first.has_value());
  EXPECT_EQ(*outline.first, std::get<TitleEvent>(events.front()));
  EXPECT_EQ(outline.sheets, static_cast<int>(LayOutSheets(LayOut(events, page), page).size()));
  EXPECT_GT(outline.sheets, 3);

  const DocumentOutline none = OutlineOf({}, &page);
  EXPECT_EQ(none.reports, 0);
  EXPECT_FALSE(none.first.has_value());
  EXPECT_EQ(none.sheets, 0);
}

// For HTML only the titles count: a live report is stopped at its title.
TEST(DocumentOutlineTest, WithoutPagesAReportStopsAtItsTitle) {
  OutlineSink sink(nullptr);
  const std::vector<ReportEvent> events = HoltEvents();
  EXPECT_FALSE(sink.Emit(events.front()).ok());
  EXPECT_TRUE(sink.Emit(ReportEndEvent{}).ok());
  const DocumentOutline outline = sink.Finish();
  EXPECT_EQ(outline.reports, 1);
  EXPECT_EQ(outline.sheets, 0);
}

}  // namespace
}  // namespace kinspan
