/*
 * Checks the index name and the summary screen against a small name file built in memory. SetUp
 * writes that file for each test, Named makes individuals whose name numbers point into it, and
 * FormOf gives the form the tested functions read. Names are fetched by number alone, so the tree
 * links between the nodes play no part.
 */
#include "database/names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/dates.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

const std::string kDir = "C:\\DB\\";

// Name numbers of the texts below: node n holds kTexts[n - 1].
enum : std::int16_t { kSmith = 1, kJohn, kHenry, kJr, kEmpty, kLeeds, kYorks, kEngland, kKirk, kMary };
// The order must match the numbers above: a text inserted in the middle shifts those after it. The
// empty fifth text is a name that is set but shows nothing, and the blanks after "Mary" are there
// to be trimmed.
const std::vector<std::string> kTexts = {"Smith", "John", "Henry",   "Jr",  "",
                                         "Leeds", "Yorks", "England", "Kirk", "Mary  "};

struct NamesTest : ::testing::Test {
  void SetUp() override {
    // A blank record takes the header's place, so the first text becomes node 1. Without it kSmith
    // would read "John".
    std::string contents(kNameRecordSize, ' ');
    for (const std::string& text : kTexts) {
      NameRecord node;
      node.text = text;
      contents += EncodeName(node);
    }
    files.Put(kDir + "NAME2.DAT", contents);
  }

  static IndividualRecord Named(std::int16_t surname, std::int16_t given1, std::int16_t given2,
                                std::int16_t given3, std::int16_t title) {
    IndividualRecord record;
    record.surname = surname;
    record.given1 = given1;
    record.given2 = given2;
    record.given3 = given3;
    record.title = title;
    return record;
  }

  MemoryFileSystem files;
  MemoryConsole console;
};

TEST_F(NamesTest, IndexNameIsSurnameFirst) {
  // The cases set 0, no name, against kEmpty, a number with an empty text: an empty title still
  // adds a blank that must be trimmed, while an empty given name adds none. The last case uses
  // numbers the form does not hold, one below 1 and one past the end.
  struct Case {
    IndividualRecord record;
    std::string name;
  } cases[] = {
      {Named(kSmith, kJohn, kHenry, 0, kJr), "SMITH, John Henry Jr"},
      {Named(kSmith, kJohn, kHenry, kJohn, 0), "SMITH, John Henry John"},
      {Named(kSmith, kJohn, 0, 0, 0), "SMITH, John"},
      {Named(kSmith, 0, 0, 0, 0), "SMITH,"},
      {Named(0, kJohn, 0, 0, 0), ", John"},
      {Named(kSmith, 0, kHenry, 0, 0), "SMITH, Henry"},
      {Named(kSmith, kJohn, 0, 0, kEmpty), "SMITH, John"},
      {Named(kSmith, 0, 0, 0, kEmpty), "SMITH,"},
      {Named(kSmith, kEmpty, 0, kHenry, 0), "SMITH, Henry"},
      {Named(kSmith, kMary, 0, 0, 0), "SMITH, Mary"},
      {Named(0, 0, 0, 0, 0), ","},
      {Named(-4, 999, 0, 0, 0), ","},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatIndexName(*FormOf(files, kDir), c.record), c.name);
}

TEST_F(NamesTest, SummaryWritesEachValueAtItsField) {
  console.Clear();
  IndividualRecord r = Named(kSmith, kJohn, kHenry, kMary, kJr);
  r.sex = 'M';
  // The month and day are set to show that only the year reaches row 6.
  r.birthDate = PackDate({1820, 3, 4, DateQualifier::Plain});
  r.birthPlace = {kLeeds, kYorks, kEngland, kKirk};
  r.christeningDate = PackDate({1821, 0, 0, DateQualifier::About});
  // Gaps between the levels check that each place keeps its own position: Leeds, the fourth, must
  // still land on row 12, column 44.
  r.christeningPlace = {kKirk, 0, 0, kLeeds};
  r.deathDate = PackDate({1891, 0, 0, DateQualifier::Plain});
  r.deathPlace = {0, kEngland, kYorks, 0};
  ShowIndividualSummary(console, *FormOf(files, kDir), kNormalColours, r);

  const ScreenBuffer& s = console.screen();
  // The runs of blanks follow from the columns: Smith fills 10 to 14, 21 blanks lead to John at 36
  // to 39, and 19 more to the sex at 59.
  EXPECT_EQ(s.TrimmedRow(3), std::string(9, ' ') + "Smith" + std::string(21, ' ') + "John" +
                                 std::string(19, ' ') + "M");
  EXPECT_EQ(s.TrimmedRow(4), std::string(8, ' ') + "Henry" + std::string(22, ' ') + "Mary" +
                                 std::string(21, ' ') + "Jr");
  EXPECT_EQ(s.TrimmedRow(6), std::string(12, ' ') + "1820");
  EXPECT_EQ(s.TrimmedRow(7), std::string(8, ' ') + "Leeds" + std::string(30, ' ') + "Yorks");
  EXPECT_EQ(s.TrimmedRow(8), std::string(8, ' ') + "England" + std::string(28, ' ') + "Kirk");
  EXPECT_EQ(s.TrimmedRow(10), std::string(18, ' ') + "1821");
  EXPECT_EQ(s.TrimmedRow(11), std::string(8, ' ') + "Kirk");
  EXPECT_EQ(s.TrimmedRow(12), std::string(43, ' ') + "Leeds");
  EXPECT_EQ(s.TrimmedRow(14), std::string(12, ' ') + "1891");
  EXPECT_EQ(s.TrimmedRow(15), std::string(43, ' ') + "England");
  EXPECT_EQ(s.TrimmedRow(16), std::string(8, ' ') + "Yorks");
  // No burial date or places: rows 18 to 20 untouched.
  for (int row : {18, 19, 20}) EXPECT_EQ(s.TrimmedRow(row), "") << row;
  EXPECT_EQ(s.At(3, 10).foreground, 7);
  EXPECT_EQ(s.At(3, 10).background, 1);
  // The column just before the surname keeps its background, so the colours reach only the cells
  // written.
  EXPECT_EQ(s.At(3, 9).background, 0);
  EXPECT_EQ(console.Foreground(), 7);
  EXPECT_EQ(console.Background(), 1);
}

TEST_F(NamesTest, SummaryWritesOnlyValuesOverTheForm) {
  // A form already on the screen keeps its labels; a deleted individual
  // shows its D like any sex.
  console.Locate(18, 1);
  // The label is 13 characters long and the burial year's field starts at column 14, so even a
  // written year would leave it whole.
  console.Write("Burial date: ");
  console.Locate(3, 1);
  console.Write("Surname: ");
  IndividualRecord r = Named(kSmith, 0, 0, 0, 0);
  r.sex = 'D';
  ShowIndividualSummary(console, *FormOf(files, kDir), kNormalColours, r);
  EXPECT_EQ(console.screen().TrimmedRow(18), "Burial date:");
  // The label fills columns 1 to 9 and the surname 10 to 14, so these 14 columns show both intact.
  EXPECT_EQ(console.screen().Text(3, 1, 14), "Surname: Smith");
  EXPECT_EQ(console.screen().Text(3, 59, 1), "D");
}

}  // namespace
}  // namespace kinspan
