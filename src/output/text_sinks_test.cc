#include "output/text_sinks.h"

#include <gtest/gtest.h>

#include "output/report_lines.h"
#include "output/test_events.h"

namespace kinspan {
namespace {

std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

TEST(EventTextTest, CodePageFileGetsTodaysBytes) {
  std::string file;
  for (const ReportEvent& event : HoltEvents()) file += EventText(event, kCp437Text);
  EXPECT_EQ(file, Join(HoltLines(), "\r\n"));
  EXPECT_EQ(EventText(BatchNoticeEvent{"Line 2 skipped."}, kCp437Text), "Line 2 skipped.\r\n");
}

TEST(EventTextTest, Utf8GetsTheSameLinesWithEitherLineEnd) {
  for (LineEnding ending : {LineEnding::CrLf, LineEnding::Lf}) {
    const std::string end = ending == LineEnding::CrLf ? "\r\n" : "\n";
    std::string file;
    for (const ReportEvent& event : HoltEvents()) file += EventText(event, TextForm{true, ending});
    EXPECT_EQ(file, Join(HoltLines(), end));
  }
}

TEST(EventTextTest, AccentedSurnameCapitalsInUtf8OnlyAndEveryGlyphConverted) {
  // Ren\x82e M\x81LLER: the code page file keeps the small ü, UTF-8 has Ü.
  RelativeEvent relative{9, Named("Ren\x82" "e", "M\x81LLER")};
  relative.text.text += " (1850-)";
  EXPECT_EQ(EventText(relative, kCp437Text), "     9.  Ren\x82" "e M\x81LLER (1850-)\r\n");
  EXPECT_EQ(EventText(relative, TextForm{true, LineEnding::Lf}), "     9.  Renée MÜLLER (1850-)\n");
  IndexEntryEvent entry{9, Indexed("M\x81LLER", "Ren\x82" "e", " - c")};
  EXPECT_EQ(EventText(entry, TextForm{true, LineEnding::CrLf}), "MÜLLER, Renée - c\r\n");
  EXPECT_EQ(EventText(BatchNoticeEvent{"\xC9\xCD\xBB \x01"}, TextForm{true, LineEnding::Lf}), "╔═╗ ☺\n");
}

// An abandoned report says so in UTF-8, and the key comes only when asked
// for; the code page 437 file keeps its bytes either way.
TEST(EventTextTest, AbandonedNoticeAndCodeKeyEndAReportInUtf8Only) {
  const ReportEndEvent abandoned{true, 12, {{"c", "child"}, {"1c1r", "first cousin once removed"}}};
  const std::string key = "\n" + Blanks(31) + "Relationship codes\n\nc - child\n"
                          "1c1r - first cousin once removed\n";
  const std::string notice = "Report abandoned after 12 of its lines\n";
  struct Case {
    TextForm form;
    ReportEndEvent end;
    std::string text;
  };
  const ReportEndEvent whole{false, 12, abandoned.key};
  const Case cases[] = {
      {kCp437Text, abandoned, ""},
      {TextForm{false, LineEnding::CrLf, true}, abandoned, ""},
      {TextForm{true, LineEnding::Lf}, abandoned, notice},
      {TextForm{true, LineEnding::Lf, true}, abandoned, key + notice},
      {TextForm{true, LineEnding::Lf, true}, whole, key},
      {TextForm{true, LineEnding::Lf}, whole, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EventText(c.end, c.form), c.text) << c.form.utf8 << c.form.codeKey;
  }
}

// One write per event with lines; the destination hears of each report's
// end and of each notice, so a report file can be closed between them.
TEST(TextSinkTest, OneWriteAnEventAndTheEndOfEachReportAndNotice) {
  MemoryDestination destination;
  TextSink sink(destination, kCp437Text);
  std::vector<ReportEvent> events = HoltEvents();
  events.push_back(BatchNoticeEvent{"Line 2 skipped."});
  int withLines = 0;
  for (const ReportEvent& event : events) {
    ASSERT_TRUE(sink.Emit(event).ok());
    if (!EventText(event, kCp437Text).empty()) ++withLines;
  }
  EXPECT_EQ(destination.bytes(), Join(HoltLines(), "\r\n") + "Line 2 skipped.\r\n");
  EXPECT_EQ(destination.writes(), withLines);
  EXPECT_EQ(destination.reports(), 2);
}

// The people queries' plain lines take the same forms as a report's.
TEST(LineWriterTest, PlainLinesInEitherForm) {
  MemoryDestination cp437;
  MemoryDestination utf8;
  LineWriter dos(cp437, kCp437Text);
  LineWriter today(utf8, TextForm{true, LineEnding::Lf});
  for (const char* line : {"     9.  Ren\x82" "e M\x81LLER", ""}) {
    ASSERT_TRUE(dos.Write(line).ok());
    ASSERT_TRUE(today.Write(line).ok());
  }
  EXPECT_EQ(cp437.bytes(), "     9.  Ren\x82" "e M\x81LLER\r\n\r\n");
  // No surname span: the capitals stay as they are.
  EXPECT_EQ(utf8.bytes(), "     9.  Renée MüLLER\n\n");
}

TEST(TextSinksTest, OtherCodesAreCutWithTheEntryInCodePage437AndWholeInUtf8) {
  const std::string name = "CARTER, Ann Elizabeth Margaret Josephine";
  IndexEntryEvent entry{7, MarkedText{name + " - 1c5r", 0, 6}, false,
                        " (also 2c5r, 4c5r, 5c4r, h3c2r, 6c1r)"};
  const std::string whole = name + " - 1c5r (also 2c5r, 4c5r, 5c4r, h3c2r, 6c1r)";
  ASSERT_GT(whole.size(), 79u);
  // Cut as an index record is, its trailing blanks gone.
  EXPECT_EQ(EventText(entry, kCp437Text),
            "CARTER, Ann Elizabeth Margaret Josephine - 1c5r (also 2c5r, 4c5r, 5c4r, h3c2r,\r\n");
  EXPECT_EQ(EventText(entry, TextForm{true, LineEnding::Lf}), whole + "\n");
  // A short one whole everywhere.
  IndexEntryEvent shortEntry{7, MarkedText{"CARTER, Ann - 1c5r", 0, 6}, false, " (also 2c5r)"};
  EXPECT_EQ(EventText(shortEntry, kCp437Text), "CARTER, Ann - 1c5r (also 2c5r)\r\n");
}

// A report writer formats each event's lines once, as code page 437 cuts
// them, for all its sinks: a UTF-8 sink still writes the other codes
// whole, and the key and the notice at the end, as EventText gives them.
TEST(TextSinksTest, LinesFormattedOnceForEverySinkGiveEachFormItsBytes) {
  const IndexEntryEvent entry{7,
                              MarkedText{"CARTER, Ann Elizabeth Margaret Josephine - 1c5r", 0, 6},
                              false, " (also 2c5r, 4c5r, 5c4r, h3c2r, 6c1r)"};
  const ReportEndEvent end{true, 12, {{"c", "child"}}};
  const std::vector<ReportEvent> events = {HoltEvents().front(), entry, end};
  for (const TextForm form : {kCp437Text, TextForm{true, LineEnding::Lf, true}}) {
    MemoryDestination destination;
    TextSink sink(destination, form);
    std::string expected;
    std::vector<MarkedText> lines;
    for (const ReportEvent& event : events) {
      ASSERT_TRUE(sink.EmitLines(event, FormatReportLines(event, &lines)).ok());
      expected += EventText(event, form);
    }
    EXPECT_EQ(destination.bytes(), expected) << form.utf8;
  }
}

}  // namespace
}  // namespace kinspan
