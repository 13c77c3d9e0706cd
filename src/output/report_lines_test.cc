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
  // A spouse line: indented, marked, the RIN as it is.
  MarkedText spouse = RelativeLineOf(RelativeEvent{12345, Named("Ann", "SMITH"), true});
  EXPECT_EQ(spouse.text, "        m. 12345.  Ann SMITH");
  EXPECT_EQ(Span(spouse), "SMITH");
}

// A report whose highest RIN has more than six digits has a wider field
// on every line; up to 999,999 the field is the six columns of old.
TEST(ReportLinesTest, TheRinFieldWidensForRinsOfMoreThanSixDigits) {
  struct Case {
    std::int32_t highestRin;
    int width;
  } cases[] = {{0, 6}, {32767, 6}, {999999, 6}, {1000000, 7}, {12345678, 8}, {2147483647, 10}};
  for (const Case& c : cases) EXPECT_EQ(RinFieldWidth(c.highestRin), c.width) << c.highestRin;
  EXPECT_EQ(RelativeLineOf(RelativeEvent{.rin = 2, .text = Named("A", "B"), .rinWidth = 7}).text,
            "      2.  A B");
  // A spouse line keeps its own lead, whatever the field's width.
  EXPECT_EQ(RelativeLineOf(
                RelativeEvent{.rin = 2, .text = Named("A", "B"), .spouse = true, .rinWidth = 7})
                .text,
            "        m. 2.  A B");
  MarkedText line =
      RelativeLineOf(RelativeEvent{.rin = 1000000, .text = Named("Ann", "SMITH"), .rinWidth = 7});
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

// The notice of an abandoned report counts the lines the file got.
TEST(ReportLinesTest, LineCountIsTheNumberOfLinesEachEventGives) {
  std::vector<ReportEvent> events = HoltEvents();
  events.push_back(BatchNoticeEvent{"Line 2 of B.TXT skipped: it holds no number."});
  events.push_back(ReportEndEvent{true, 5, {{"c", "child"}}});
  std::size_t total = 0;
  for (const ReportEvent& event : events) {
    EXPECT_EQ(LineCount(event), ReportLines(event).size()) << event.index();
    total += LineCount(event);
  }
  EXPECT_EQ(total, HoltLines().size() + 1);
}

TEST(ReportLinesTest, TheNewerFormsAddSidesTheKeyAndTheNotice) {
  EXPECT_EQ(SidedTitle(SectionHeadingEvent{"First Cousins Once Removed", "1 generation older"}),
            "First Cousins Once Removed (1 generation older)");
  EXPECT_EQ(SidedTitle(SectionHeadingEvent{" Aunts and Uncles"}), " Aunts and Uncles");
  const std::vector<CodeWords> key = {{"2c2r", "second cousin twice removed"},
                                      {"4ggc", "2nd great-grandchild"}};
  std::vector<std::string> lines;
  for (const MarkedText& line : CodeKeyLines(key)) lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{"", Blanks(31) + "Relationship codes", "",
                                             "2c2r - second cousin twice removed",
                                             "4ggc - 2nd great-grandchild"}));
  EXPECT_TRUE(CodeKeyLines({}).empty());
  EXPECT_EQ(AbandonedNotice(3722), "Report abandoned after 3722 of its lines");
}

}  // namespace
}  // namespace kinspan
