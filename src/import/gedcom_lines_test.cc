/*
 * Checks how GEDCOM text becomes lines and then records. The first tests go through Split, which
 * runs SplitGedcomLines, and look at the lines that come out and at the warnings for those
 * refused. The last two hand such lines on to BuildGedcomRecords and look at the tree, where CONC
 * and CONT have become part of a value. The texts are written inline, so each expected line number
 * can be counted from its literal.
 */
#include "import/gedcom_lines.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

// A test that does not look at warnings passes no log; they then go to one that ends with the
// call.
std::vector<GedcomLine> Split(std::string_view text, WarningLog* log = nullptr) {
  WarningLog local;
  return SplitGedcomLines(text, log ? *log : local);
}

TEST(GedcomLinesTest, ReadsLevelXrefTagAndValue) {
  auto lines = Split("0 @I12@ INDI\n1 NAME John /Smith/\n1 FAMS @F1@\n2 _uid  x \n");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].level, 0);
  EXPECT_EQ(lines[0].xref, "I12");
  EXPECT_EQ(lines[0].tag, "INDI");
  EXPECT_EQ(lines[0].value, "");
  EXPECT_EQ(lines[1].tag, "NAME");
  EXPECT_EQ(lines[1].value, "John /Smith/");
  EXPECT_EQ(lines[2].value, "@F1@");
  // Tags are upper-cased; the value keeps its blanks.
  EXPECT_EQ(lines[3].tag, "_UID");
  EXPECT_EQ(lines[3].value, " x ");
}

TEST(GedcomLinesTest, AnyLineEndBlankLinesAndIndentation) {
  WarningLog log;
  // The literal is cut after the byte order mark because a hex escape takes in all hex digits that
  // follow it, so the 0 of "0 HEAD" would become part of \xBF.
  auto lines = Split("\xEF\xBB\xBF" "0 HEAD\r\n  1 CHAR UTF-8\r\r\n\n\t0 TRLR\r1 X\n0 Y", &log);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].tag, "HEAD");
  EXPECT_EQ(lines[1].tag, "CHAR");
  EXPECT_EQ(lines[1].value, "UTF-8");
  EXPECT_EQ(lines[1].number, 2);
  EXPECT_EQ(lines[2].tag, "TRLR");
  EXPECT_EQ(lines[2].number, 5);
  EXPECT_EQ(lines[3].number, 6);
  EXPECT_EQ(lines[4].tag, "Y");
  EXPECT_EQ(log.Total(), 0);
}

TEST(GedcomLinesTest, LongLinesAreKeptWhole) {
  std::string value(5000, 'x');
  auto lines = Split("0 NOTE " + value + "\n");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].value, value);
}

TEST(GedcomLinesTest, BadLinesAreSkippedWithTheirNumber) {
  WarningLog log;
  auto lines = Split(
      "0 @I1@ INDI\n"
      "1 NAME A /B/\n"
      "just text\n"          // 3: no level
      "1 @X1@\n"             // 4: no tag
      "3 DATE 1850\n"        // 5: level jump
      "4 NOTE under it\n"    // 6: goes with line 5, silently
      "1 SEX M\n"
      "100 X\n",             // 8: level too large
      &log);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].tag, "SEX");
  ASSERT_EQ(log.Total(), 4);
  EXPECT_EQ(log.warnings()[0].line, 3);
  EXPECT_EQ(log.warnings()[1].line, 4);
  EXPECT_EQ(log.warnings()[2].line, 5);
  EXPECT_EQ(log.warnings()[3].line, 8);
  EXPECT_EQ(log.Count(WarningKind::BadLine), 4);
}

// With no line before it, a level of 1 is already a jump.
TEST(GedcomLinesTest, FirstLineMustBeLevelZero) {
  WarningLog log;
  auto lines = Split("1 CHAR ANSEL\n0 HEAD\n", &log);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(log.Total(), 1);
}

TEST(GedcomLinesTest, RecordsNestAndJoinContinuations) {
  auto lines = Split(
      "0 HEAD\n"
      "1 CHAR ASCII\n"
      "0 @I1@ INDI\n"
      "1 NAME Jo\n"
      "2 CONC hn /Smith/\n"
      "1 BIRT\n"
      "2 PLAC Salt Lake City,\n"
      "3 CONT Utah\n"
      "2 DATE 1850\n"
      "0 TRLR\n");
  auto records = BuildGedcomRecords(lines);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Child("CHAR")->value, "ASCII");
  const GedcomNode& person = records[1];
  EXPECT_EQ(person.xref, "I1");
  EXPECT_EQ(person.line, 3);
  ASSERT_EQ(person.children.size(), 2u);
  EXPECT_EQ(person.Child("NAME")->value, "John /Smith/");
  EXPECT_TRUE(person.Child("NAME")->children.empty());
  const GedcomNode* birth = person.Child("BIRT");
  ASSERT_NE(birth, nullptr);
  EXPECT_EQ(birth->Child("PLAC")->value, "Salt Lake City,\nUtah");
  EXPECT_EQ(birth->Child("DATE")->value, "1850");
  EXPECT_EQ(birth->Child("DATE")->line, 9);
  EXPECT_EQ(person.Child("DEAT"), nullptr);
}

TEST(GedcomLinesTest, LinesUnderAContinuationAreDropped) {
  auto records = BuildGedcomRecords(Split(
      "0 @I1@ INDI\n"
      "1 NOTE a\n"
      "2 CONT b\n"
      "3 NAME not a name\n"
      "2 CONC c\n"
      "1 NAME A /B/\n"));
  ASSERT_EQ(records.size(), 1u);
  ASSERT_EQ(records[0].children.size(), 2u);
  // CONT adds a line feed and b, CONC adds c with nothing between; the dropped level-3 line does
  // not end the joining.
  EXPECT_EQ(records[0].children[0].value, "a\nbc");
  EXPECT_TRUE(records[0].children[0].children.empty());
  EXPECT_EQ(records[0].children[1].tag, "NAME");
}

}  // namespace
}  // namespace kinspan
