/*
 * Runs the record readers and the name search against an in-memory file system, so each test
 * builds its own database files from encoded records. Record numbers start at 1 and a header fills
 * the first place, so record n lies n record sizes into its file. The plain readers answer a bad
 * number or file with an all-zero record or an empty text, while the Try forms also return a
 * Status. The name search is run both with a console, where a miss shows a message and waits for a
 * key, and through LookUpName, which takes no console.
 */
#include "database/readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/names.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\DB\\";

// EncodeName pads the text with zero bytes to 17 or cuts it there, so a node is exactly 21 bytes
// and nodes can simply be joined end to end.
std::string Node(std::int16_t left, const std::string& text, std::int16_t right) {
  NameRecord node;
  node.left = left;
  node.text = text;
  node.right = right;
  return EncodeName(node);
}

// NAME2.DAT from its nodes, after a header record of 21 bytes that would
// read as a node with the text HEADER if it were ever taken for one.
void PutNames(MemoryFileSystem& files, const std::vector<std::string>& nodes) {
  std::string contents = Node(1, "HEADER", 1);
  for (const std::string& node : nodes) contents += node;
  files.Put(kDir + "NAME2.DAT", contents);
}

TEST(ReadIndividualTest, RinOneIsTheRecordAfterTheHeader) {
  MemoryFileSystem files;
  std::string contents(3 * kIndividualRecordSize, '\0');
  // The bytes step by 7 modulo 256 and repeat only after 256 of them, so the three records differ
  // and a read from a wrong offset would show.
  for (std::size_t i = 0; i < contents.size(); ++i) contents[i] = static_cast<char>(i * 7);
  files.Put(kDir + "INDIV2.DAT", contents);
  // RIN 1 starts at 1 * 92 and RIN 2 at 2 * 92 = 184; bytes 0 to 91 are the header. Comparing
  // encoded bytes covers the reserved fields as well.
  std::string second = contents.substr(92, 92);
  EXPECT_EQ(EncodeIndividual(ReadIndividual(files, kDir, 1)), second);
  EXPECT_EQ(EncodeIndividual(ReadIndividual(files, kDir, 2)), contents.substr(184, 92));
}

TEST(ReadIndividualTest, BadNumbersAndFilesGiveAnAllZeroRecord) {
  MemoryFileSystem files;
  IndividualRecord someone;
  someone.surname = 5;
  someone.sex = 'M';
  someone.firstMarriage = 3;
  // A header that is all 0x01 bytes, one whole record and half of another.
  std::string header(kIndividualRecordSize, '\x01');
  // Header and leftover are nonzero on purpose: if either were taken for a record, its numbers
  // would read 0x0101 = 257 instead of 0.
  files.Put(kDir + "INDIV2.DAT", header + EncodeIndividual(someone) + std::string(46, '\x01'));
  MarriageRecord marriage;
  marriage.husband = 1;
  files.Put(kDir + "MARR2.DAT", std::string(kMarriageRecordSize, '\x01') + EncodeMarriage(marriage));

  const IndividualRecord none;
  EXPECT_EQ(ReadIndividual(files, kDir, 1), someone);
  // RIN 0 would be the header, RIN 2 has only 46 of its 92 bytes, and RIN 3 would start at 276,
  // past the file's 230 bytes.
  for (std::int32_t rin : {0, -1, -32768, 2, 3, 1000000}) {
    EXPECT_EQ(ReadIndividual(files, kDir, rin), none) << rin;
  }
  EXPECT_EQ(ReadIndividual(files, "C:\\ELSEWHERE\\", 1), none);

  EXPECT_EQ(ReadMarriage(files, kDir, 1), marriage);
  for (std::int32_t number : {0, -5, 2}) {
    EXPECT_EQ(ReadMarriage(files, kDir, number), MarriageRecord()) << number;
  }

  // Starts from a filled record to show that a failed read resets the output to zeros rather than
  // leaving the old fields in it.
  IndividualRecord record = someone;
  Status status = TryReadIndividual(files, kDir, 2, &record);
  EXPECT_FALSE(status.ok());
  EXPECT_NE(status.message().find("INDIV2.DAT"), std::string::npos) << status.message();
  EXPECT_EQ(record, none);
  EXPECT_FALSE(TryReadMarriage(files, "C:\\ELSEWHERE\\", 1, &marriage).ok());
  EXPECT_TRUE(TryReadMarriage(files, kDir, 1, &marriage).ok());
}

TEST(ReadNameTest, TextUpToItsEndWithoutTrailingBlanks) {
  MemoryFileSystem files;
  // The third text fills all 17 bytes and has no zero byte to end it. Its right link 0x5352 is
  // stored as the letters R and S, which would appear in the name if reading ran on.
  PutNames(files, {Node(0, "SMITH", 0), Node(0, "Smith   ", 0), Node(0, "ABCDEFGHIJKLMNOPQ", 0x5352),
                   Node(0, "", 0), Node(0, "  ", 0)});
  EXPECT_EQ(ReadName(files, kDir, 1), "SMITH");
  EXPECT_EQ(ReadName(files, kDir, 2), "Smith");
  EXPECT_EQ(ReadName(files, kDir, 3), "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(ReadName(files, kDir, 4), "");
  EXPECT_EQ(ReadName(files, kDir, 5), "");
  // The file has five nodes, so 6 is the first number past its end.
  for (std::int32_t number : {0, -1, 6, 40000}) EXPECT_EQ(ReadName(files, kDir, number), "");
  EXPECT_EQ(ReadName(files, "C:\\ELSEWHERE\\", 1), "");
}

// A small tree:        1 JONES
//                     /        \.
//              2 BROWN          4 SMITH
//                  \               \.
//                   3 Carter        5 Smith___ (three blanks)
struct FindNameTest : ::testing::Test {
  void SetUp() override {
    // Links are 1-based positions in this list. The padded Smith hangs to the right of SMITH
    // because a longer text sorts after the shorter one it begins with.
    PutNames(files, {Node(2, "JONES", 4), Node(0, "BROWN", 3), Node(0, "Carter", 0),
                     Node(0, "SMITH", 5), Node(0, "Smith   ", 0)});
    // Colours 14 on 4 can be told from the background 0 of cells that the message does not touch.
    console.SetColours(14, 4);
  }

  MemoryFileSystem files;
  MemoryConsole console;
};

TEST_F(FindNameTest, FindsATextInAnyLetterCase) {
  struct Case {
    std::string wanted;
    std::int16_t number;
  } cases[] = {
      {"JONES", 1}, {"jones", 1}, {"Brown", 2}, {"CARTER", 3}, {"carter", 3},
      {"smith", 4}, {"SmItH", 4}, {"smith   ", 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindName(*FormOf(files, kDir), c.wanted, console), c.number) << c.wanted;
  }
  // No key was queued, so a search that wrongly reported a miss would have thrown
  // KeyScriptExhausted while waiting.
  EXPECT_TRUE(console.scriptEmpty());
  EXPECT_EQ(console.screen().TrimmedRow(23), "");
}

TEST_F(FindNameTest, TrailingBlanksAreMatchedAsTheyStand) {
  // Without the SMITH node, "Smith   " is found only with its blanks.
  PutNames(files, {Node(0, "Smith   ", 0)});
  EXPECT_EQ(LookUpName(files, kDir, "smith   "), 1);
  // The node's blanks take part in the comparison, so the texts differ, and with both links 0
  // there is nowhere else to look.
  EXPECT_EQ(LookUpName(files, kDir, "smith"), 0);
}

TEST_F(FindNameTest, NotFoundTellsTheUserAndClearsTheMessage) {
  // The message asks for Enter, but an x ends the wait too; the empty script afterwards shows that
  // it was read.
  console.PushKey('x');
  EXPECT_EQ(FindName(*FormOf(files, kDir), "JONE", console), 0);
  EXPECT_TRUE(console.scriptEmpty());
  // The message was written, then blanked in the same colours.
  EXPECT_EQ(console.screen().TrimmedRow(23), "");
  // The message has 41 characters, yet its colour reaches column 60 and stops there: the field
  // written is wider than the text, and the cursor rests just after it.
  EXPECT_EQ(console.screen().At(23, 60).background, 4);
  EXPECT_EQ(console.screen().At(23, 61).background, 0);
  EXPECT_EQ(console.CursorRow(), 23);
  EXPECT_EQ(console.CursorColumn(), 61);
}

TEST_F(FindNameTest, MessageWaitsForAKeyAtRowTwentyThree) {
  // With no key to give, the wait throws while the message is showing.
  EXPECT_THROW(FindName(*FormOf(files, kDir), "Nobody", console), KeyScriptExhausted);
  EXPECT_EQ(console.screen().TrimmedRow(23), "Name not found in NAME2.DAT.  Hit <Enter>");
  EXPECT_EQ(console.screen().At(23, 1).foreground, 14);
  EXPECT_EQ(console.screen().At(23, 1).background, 4);
}

TEST_F(FindNameTest, DamagedTreesAnswerNotFound) {
  struct Case {
    const char* what;
    std::vector<std::string> nodes;
  } cases[] = {
      {"a cycle", {Node(2, "M", 2), Node(0, "B", 1)}},
      {"a node linked to itself", {Node(0, "M", 1)}},
      {"a negative link", {Node(0, "M", -3)}},
      {"a link past the end", {Node(0, "M", 9)}},
      {"no nodes at all", {}},
  };
  for (const auto& c : cases) {
    PutNames(files, c.nodes);
    // Z sorts after M and B, so the search follows right links. In the cycle it goes from node 1
    // to 2 and back to 1, and must give up there rather than loop for ever.
    EXPECT_EQ(LookUpName(files, kDir, "Z"), 0) << c.what;
  }
  EXPECT_EQ(LookUpName(files, "C:\\ELSEWHERE\\", "M"), 0);
}

}  // namespace
}  // namespace kinspan
