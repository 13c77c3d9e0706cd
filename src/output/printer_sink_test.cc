#include "output/printer_sink.h"

#include <gtest/gtest.h>

#include "output/test_events.h"

namespace kinspan {
namespace {

TEST(RawStepBytesTest, TheLeftMarginOnlyBeforeText) {
  struct Case {
    int leftMargin;
    std::string text;
    std::string bytes;
  } cases[] = {
      {5, "text", "     text\r\n"},
      {5, "", "\r\n"},
      {0, "text", "text\r\n"},
      {-3, "text", "text\r\n"},
  };
  for (const Case& c : cases) {
    PageGeometry geometry;
    geometry.leftMargin = static_cast<std::int16_t>(c.leftMargin);
    EXPECT_EQ(RawStepBytes(PrintStep{PrintStepKind::Line, MarkedText{c.text}}, geometry), c.bytes)
        << c.leftMargin;
  }
  EXPECT_EQ(RawStepBytes(PrintStep{PrintStepKind::FormFeed, {}}, PageGeometry{}), "\x0C");
}

// A new page is a form feed, a line end and the rest of the top margin; a
// top margin of none still gets the line end.
TEST(RawStepBytesTest, ANewPageKeepsTheTopMargin) {
  struct Case {
    int topMargin;
    std::string newPage;
  } cases[] = {{6, "\x0C\r\n\r\n\r\n\r\n\r\n\r\n"}, {1, "\x0C\r\n"}, {0, "\x0C\r\n"}};
  for (const Case& c : cases) {
    PageGeometry geometry;
    geometry.topMargin = static_cast<std::int16_t>(c.topMargin);
    const std::vector<ReportEvent> events = {TitleEvent{1, Named("A", "B"), "01-02-2003"},
                                             IndexHeadingEvent{}};
    const std::vector<std::string> jobs = RawPrintJobs(LayOut(events, geometry), geometry);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string& job = jobs[0];
    const std::size_t feed = job.find('\x0C');
    ASSERT_NE(feed, std::string::npos);
    // Then the heading: an empty line and the centred title.
    EXPECT_EQ(job.substr(feed, c.newPage.size() + 3), c.newPage + "\r\n ") << c.topMargin;
  }
}

}  // namespace
}  // namespace kinspan
