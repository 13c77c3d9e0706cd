#include "output/report_lines.h"

#include <gtest/gtest.h>

#include "output/test_events.h"

namespace kinspan {
namespace {

std::string Span(const MarkedText& text) {
  return text.text.substr(text.surnameBegin, text.surnameLength);
}

TEST(ReportLinesTest, TitleIsCentredWhenItFitsAndTheSurnameSpanFollows) {
  MarkedText title = TitleLine(TitleEvent{1, Named("Sam", "HOLT"), "03-07-1991"});
  EXPECT_EQ(title.text, Blanks(23) + "Relatives of Sam HOLT  03-07-1991");
  EXPECT_EQ(Span(title), "HOLT");

  // 80 columns or more: not centred, the span still on the surname.
  const std::string given(50, 'G');
  MarkedText wide = TitleLine(TitleEvent{1, Named(given, "HOLT"), "03-07-1991"});
  EXPECT_EQ(wide.text, "Relatives of " + given + " HOLT  03-07-1991");
  EXPECT_EQ(Span(wide), "HOLT");
}

TEST(ReportLinesTest, CentredLinePutsHalfTheRestInFront) {
  EXPECT_EQ(CentredLine(""), "");
  EXPECT_EQ(CentredLine("X"), "X");
  EXPECT_EQ(CentredLine("Children"), Blanks(36) + "Children");
  EXPECT_EQ(CentredLine("Siblings!"), Blanks(35) + "Siblings!");
  // The leading blank of the aunts and uncles title counts.
  EXPECT_EQ(CentredLine(" Aunts and Uncles"), Blanks(31) + " Aunts and Uncles");
  EXPECT_EQ(CentredLine(std::string(85, 'x')), std::string(85, 'x'));
  // A title of 78 columns gets one blank, one of 80 none.
  const std::string date = "03-07-1991";
  EXPECT_EQ(TitleLine(TitleEvent{1, MarkedText{std::string(53, 'x')}, date}).text,
            " Relatives of " + std::string(53, 'x') + "  " + date);
  EXPECT_EQ(TitleLine(TitleEvent{1, MarkedText{std::string(55, 'x')}, date}).text,
            "Relatives of " + std::string(55, 'x') + "  " + date);
}

TEST(ReportLinesTest, RelativeLineHasTheRinInSixColumns) {
  MarkedText line = RelativeLineOf(RelativeEvent{2, Named("Ann", "SMITH")});
  EXPECT_EQ(line.text, "     2.  Ann SMITH");
  EXPECT_EQ(Span(line), "SMITH");
  EXPECT_EQ(RelativeLineOf(RelativeEvent{32767, Named("A", "B")}).text, " 32767.  A B");
  EXPECT_EQ(RelativeLineOf(RelativeEvent{123, Named("A", "B")}).text, "   123.  A B");
  EXPECT_EQ(RelativeLineOf(RelativeEvent{1, Named("A", "B")}).text, "     1.  A B");
}

// A report whose highest RIN has more than six digits has a wider field
// on every line; up to 999,999 the field is the six columns of old.
TEST(ReportLinesTest, TheRinFieldWidensForRinsOfMoreThanSixDigits) {
  struct Case {
    std::int32_t highestRin;
    int width;
  } cases[] = {{0, 6}, {32767, 6}, {999999, 6}, {1000000, 7}, {12345678, 8}, {2147483647, 10}};
  for (const Case& c : cases) EXPECT_EQ(RinFieldWidth(c.highestRin), c.width) << c.highestRin;
  EXPECT_EQ(RelativeLineOf(RelativeEvent{2, Named("A", "B"), 7}).text, "      2.  A B");
  MarkedText line = RelativeLineOf(RelativeEvent{1000000, Named("Ann", "SMITH"), 7});
  EXPECT_EQ(line.text, "1000000.  Ann SMITH");
  EXPECT_EQ(Span(line), "SMITH");
  // A negative number (a damaged link shown as it stands) as printf had it.
  EXPECT_EQ(RelativeLineOf(RelativeEvent{-5, Named("A", "B")}).text, "    -5.  A B");
}

// The lines formatted into a buffer that is kept from event to event are
// those ReportLines gives, however many lines the event before had.
TEST(ReportLinesTest, LinesFormattedIntoAKeptBufferAreTheSame) {
  std::vector<MarkedText> buffer;
  for (const ReportEvent& event : HoltEvents()) {
    const std::span<const MarkedText> lines = FormatReportLines(event, &buffer);
    EXPECT_EQ(std::vector<MarkedText>(lines.begin(), lines.end()), ReportLines(event));
  }
}

TEST(ReportLinesTest, EachEventGivesTheLinesOfTheScreenAndTheFile) {
  std::vector<std::string> lines;
  for (const ReportEvent& event : HoltEvents()) {
    for (const MarkedText& line : ReportLines(event)) lines.push_back(line.text);
  }
  EXPECT_EQ(lines, HoltLines());
  // A one-character title is not centred; a notice is its own line.
  EXPECT_EQ(ReportLines(SectionHeadingEvent{"X"})[1].text, "X");
  EXPECT_EQ(ReportLines(BatchNoticeEvent{"Line 2 of B.TXT skipped: it holds no number."}).size(),
            1u);
}

}  // namespace
}  // namespace kinspan
