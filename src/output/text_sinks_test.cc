#include "output/text_sinks.h"

#include <gtest/gtest.h>

#include "output/test_events.h"

namespace kinspan {
namespace {

std::string Join(const std::vector<std::string>& lines, const std::string& end) {
  std::string text;
  for (const std::string& line : lines) text += line + end;
  return text;
}

TEST(TextSinksTest, CodePageFileGetsTodaysBytes) {
  std::string file;
  for (const ReportEvent& event : HoltEvents()) file += Cp437FileText(event);
  EXPECT_EQ(file, Join(HoltLines(), "\r\n"));
  EXPECT_EQ(Cp437FileText(BatchNoticeEvent{"Line 2 skipped."}), "Line 2 skipped.\r\n");
}

TEST(TextSinksTest, Utf8GetsTheSameLinesWithEitherLineEnd) {
  for (LineEnding ending : {LineEnding::CrLf, LineEnding::Lf}) {
    const std::string end = ending == LineEnding::CrLf ? "\r\n" : "\n";
    std::string file;
    for (const ReportEvent& event : HoltEvents()) file += Utf8FileText(event, ending);
    EXPECT_EQ(file, Join(HoltLines(), end));
  }
}

TEST(TextSinksTest, AccentedSurnameCapitalsInUtf8OnlyAndEveryGlyphConverted) {
  // Ren\x82e M\x81LLER: the code page file keeps the small ü, UTF-8 has Ü.
  RelativeEvent relative{9, Named("Ren\x82" "e", "M\x81LLER")};
  relative.text.text += " (1850-)";
  EXPECT_EQ(Cp437FileText(relative), "     9.  Ren\x82" "e M\x81LLER (1850-)\r\n");
  EXPECT_EQ(Utf8FileText(relative, LineEnding::Lf), "     9.  Renée MÜLLER (1850-)\n");
  IndexEntryEvent entry{9, Indexed("M\x81LLER", "Ren\x82" "e", " - c")};
  EXPECT_EQ(Utf8FileText(entry, LineEnding::CrLf), "MÜLLER, Renée - c\r\n");
  EXPECT_EQ(Utf8FileText(BatchNoticeEvent{"\xC9\xCD\xBB \x01"}, LineEnding::Lf), "╔═╗ ☺\n");
}

TEST(TextSinksTest, OtherCodesAreCutWithTheEntryInCodePage437AndWholeInUtf8) {
  const std::string name = "CARTER, Ann Elizabeth Margaret Josephine";
  IndexEntryEvent entry{7, MarkedText{name + " - 1c5r", 0, 6}, false,
                        " (also 2c5r, 4c5r, 5c4r, h3c2r, 6c1r)"};
  const std::string whole = name + " - 1c5r (also 2c5r, 4c5r, 5c4r, h3c2r, 6c1r)";
  ASSERT_GT(whole.size(), 79u);
  // Cut as an index record is, its trailing blanks gone.
  EXPECT_EQ(Cp437FileText(entry),
            "CARTER, Ann Elizabeth Margaret Josephine - 1c5r (also 2c5r, 4c5r, 5c4r, h3c2r,\r\n");
  EXPECT_EQ(Utf8FileText(entry, LineEnding::Lf), whole + "\n");
  // A short one whole everywhere.
  IndexEntryEvent shortEntry{7, MarkedText{"CARTER, Ann - 1c5r", 0, 6}, false, " (also 2c5r)"};
  EXPECT_EQ(Cp437FileText(shortEntry), "CARTER, Ann - 1c5r (also 2c5r)\r\n");
}

}  // namespace
}  // namespace kinspan
