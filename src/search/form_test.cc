/*
 * Tests the search form in three groups: what DrawSearchForm writes and how it fits the field
 * table, where NextSearchField leads, and the dialogue of FillSearchForm. The dialogue tests share
 * a fixture that writes a two-person database into memory and draws the form; each test queues its
 * keys on the MemoryConsole before it calls Fill. Names are compared with the record numbers
 * LookUpName finds in that database. A test that wants to look at the form halfway lets the keys
 * run out and expects KeyScriptExhausted.
 */
#include "search/form.h"

#include <gtest/gtest.h>

#include <vector>

#include "database/dates.h"
#include "database/readers.h"
#include "host/memory_console.h"
#include "host/memory_file_system.h"
#include "tests/support/database_builder.h"
#include "tests/support/database_form.h"

namespace kinspan {
namespace {

TEST(SearchFormLayoutTest, DrawsTheTwentyOneLines) {
  MemoryConsole console;
  console.SetColours(7, 1);
  // Shows that the screen is cleared first; otherwise this text would stay on row 1.
  console.Write("left over");
  DrawSearchForm(console);
  const ScreenBuffer& screen = console.screen();
  const std::string places12 = "Place1:                            Place2:";
  const std::string places34 = "Place3:                            Place4:";
  const std::string expected[] = {
      std::string(30, ' ') + "Individual Search",
      std::string(79, '='),
      "Surname:                   Given1:                   Sex:",
      "Given2:                    Given3:                   Title:",
      std::string(79, '-'), "Birth date:", places12, places34,
      std::string(79, '-'), "Christening date:", places12, places34,
      std::string(79, '-'), "Death date:", places12, places34,
      std::string(79, '-'), "Burial date:", places12, places34,
      std::string(79, '='),
  };
  for (int row = 1; row <= 21; ++row) {
    EXPECT_EQ(screen.TrimmedRow(row), expected[row - 1]) << "row " << row;
  }
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(screen.TrimmedRow(row), "") << "row " << row;
  EXPECT_EQ(screen.At(25, 80).background, 1);  // cleared in the current colours
  EXPECT_EQ(screen.cursor().row, 22);          // the last line ended too
  EXPECT_EQ(screen.cursor().column, 1);
}

TEST(SearchFormLayoutTest, EachFieldBeginsOneBlankAfterItsLabel) {
  MemoryConsole console;
  DrawSearchForm(console);
  for (int field = 1; field <= kSearchFieldCount; ++field) {
    const SearchField& f = SearchFieldNumber(field);
    // Reads from the label's colon, two columns before the field, to the field's end. For the
    // surname that is columns 8 to 26: a colon, a blank and 17 blanks, so a label reaching into a
    // field fails as well.
    EXPECT_EQ(console.screen().Text(f.row, f.column - 2, 2 + f.width), ": " + std::string(f.width, ' '))
        << "field " << field;
  }
  EXPECT_EQ(SearchFieldNumber(3).width, 1);
  EXPECT_EQ(SearchFieldNumber(3).kind, FieldKind::Sex);
  EXPECT_EQ(SearchFieldNumber(22).kind, FieldKind::Date);
  EXPECT_EQ(SearchFieldNumber(26).criterion, Criterion::BurialPlace);
  EXPECT_EQ(SearchFieldNumber(26).level, 4);
}

// Gives each name and date field its own value and then looks where it arrived, so two fields
// sharing a criterion would show. Name fields count on from 1 and skip sex and dates: the title
// gets 5, the birth places 6 to 9. Each date gets its field number in its first byte, 7 for the
// birth date.
TEST(SearchFormLayoutTest, FieldsFillTheirOwnCriteria) {
  SearchCriteria criteria;
  std::int16_t number = 1;
  for (int field = 1; field <= kSearchFieldCount; ++field) {
    const SearchField& f = SearchFieldNumber(field);
    if (f.kind == FieldKind::Name) NameCriterion(criteria, f) = number++;
    if (f.kind == FieldKind::Date) DateCriterion(criteria, f)[0] = static_cast<std::uint8_t>(field);
  }
  EXPECT_EQ(criteria.surname, 1);
  EXPECT_EQ(criteria.given1, 2);
  EXPECT_EQ(criteria.given2, 3);
  EXPECT_EQ(criteria.title, 5);
  EXPECT_EQ(criteria.birthDate[0], 7);
  EXPECT_EQ(criteria.birthPlace, (PlaceNames{6, 7, 8, 9}));
  EXPECT_EQ(criteria.christeningDate[0], 12);
  EXPECT_EQ(criteria.christeningPlace, (PlaceNames{10, 11, 12, 13}));
  EXPECT_EQ(criteria.deathDate[0], 17);
  EXPECT_EQ(criteria.deathPlace, (PlaceNames{14, 15, 16, 17}));
  EXPECT_EQ(criteria.burialDate[0], 22);
  EXPECT_EQ(criteria.burialPlace, (PlaceNames{18, 19, 20, 21}));
}

TEST(SearchFormNavigationTest, TabAndShiftTabWalkTheFieldsInOrder) {
  for (int field = 1; field <= kSearchFieldCount; ++field) {
    int next = NextSearchField(field, kExitNextField);
    // The remainder wraps the last field: 26 % 26 + 1 is 1. Shift+Tab must undo each of these
    // steps.
    EXPECT_EQ(next, field % kSearchFieldCount + 1);
    EXPECT_EQ(NextSearchField(next, kExitPreviousField), field);
  }
}

TEST(SearchFormNavigationTest, UpAndDownKeepToAColumn) {
  struct Case {
    int from, exitCode, to;
  } cases[] = {
      {1, kExitFieldAbove, 25},  // surname to the third burial place
      {2, kExitFieldAbove, 26},  // first given name to the fourth burial place
      {3, kExitFieldAbove, 26},  // sex likewise
      {1, kExitFieldBelow, 4},   {6, kExitFieldBelow, 7},   {8, kExitFieldBelow, 10},
      {9, kExitFieldBelow, 11},  {10, kExitFieldBelow, 12}, {11, kExitFieldAbove, 9},
      {13, kExitFieldAbove, 12}, {14, kExitFieldAbove, 12}, {25, kExitFieldBelow, 1},
      {26, kExitFieldBelow, 1},  {24, kExitFieldAbove, 22},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NextSearchField(c.from, c.exitCode), c.to) << c.from << " " << c.exitCode;
  }
  // Down from a place row stays in its column or reaches the next date.
  for (int field = 8; field <= 24; ++field) {
    const SearchField& from = SearchFieldNumber(field);
    const SearchField& to = SearchFieldNumber(NextSearchField(field, kExitFieldBelow));
    // Moves from or to a date row are left out, since a date serves both columns. Fields 25 and 26
    // lie beyond the loop because Down takes them back to the surname, a smaller row.
    if (from.kind == FieldKind::Name && to.kind == FieldKind::Name) {
      EXPECT_EQ(to.column, from.column) << field;
      EXPECT_GT(to.row, from.row) << field;
    }
  }
}

// The dialogue over a small database, on a freshly drawn form.
class SearchFormDialogueTest : public ::testing::Test {
 protected:
  static constexpr const char* kDir = "C:\\DB\\";

  // The two people supply the names the tests type. FillSearchForm does not draw the form, so it
  // is drawn here.
  void SetUp() override {
    DatabaseBuilder db;
    db.Person("John", "Smith", 'M').BurialPlace({"Leeds", "Yorkshire", "Otley", "Ilkley"});
    db.Person("Ren\x82", "Dupont", 'M');  // CP437 130: e acute
    EXPECT_TRUE(files.MakeDirectory("C:\\DB").ok());
    db.WriteTo(files, kDir);
    console.SetColours(7, 1);
    DrawSearchForm(console);
  }

  // The number is 0 for a name not held, so some tests also check that it is not 0; two zeros
  // would match without any lookup having worked.
  std::int16_t Node(const std::string& text) { return LookUpName(files, kDir, text); }
  FormResult Fill() { return FillSearchForm(console, *FormOf(files, kDir), criteria); }

  MemoryFileSystem files;
  MemoryConsole console;
  SearchCriteria criteria;
};

TEST_F(SearchFormDialogueTest, TurnsTypedFieldsIntoCriteria) {
  console.PushText("smith\tjohn\tm\t");
  console.PushKey(kKeyDown);  // from the second given name to the birth date
  console.PushText("12 jan 1850");
  console.PushKeys({kKeyDown, kKeyDown, kKeyDown});  // birth place 1, 3, christening date
  console.PushText("abt 3 mar 1900");
  console.PushKey(kKeyF1);
  ASSERT_EQ(Fill(), FormResult::Search);
  EXPECT_TRUE(console.scriptEmpty());

  // Compared as a whole, so a criterion filled by mistake fails the test too.
  SearchCriteria expected;
  expected.texts[0] = "smith";
  expected.texts[1] = "john";
  expected.texts[2] = "M";
  expected.texts[6] = "12 jan 1850";
  expected.texts[11] = "abt 3 mar 1900";
  expected.surname = Node("SMITH");
  expected.given1 = Node("JOHN");
  expected.sex = "M";
  // Written as bytes, so the expected value does not come from EncodeDate itself; the christening
  // date does, and shows that the case typed makes no difference.
  expected.birthDate = StoredDate{0x73, 0xA0, 0xB2, 0x00};
  expected.christeningDate = EncodeDate("ABT 3 MAR 1900");
  EXPECT_EQ(criteria, expected);
  EXPECT_NE(expected.surname, 0);
  // The screen shows the texts as typed.
  EXPECT_EQ(console.screen().Text(3, 10, 6), "smith ");
  EXPECT_EQ(console.screen().Text(10, 19, 15), "abt 3 mar 1900 ");
}

TEST_F(SearchFormDialogueTest, AccentedLetterTypedAsItsCodePageByte) {
  console.PushText("dupont\tren\x82");
  console.PushKey(kKeyF1);
  ASSERT_EQ(Fill(), FormResult::Search);
  EXPECT_EQ(criteria.given1, Node("Ren\x82"));
  EXPECT_NE(criteria.given1, 0);
}

TEST_F(SearchFormDialogueTest, UnknownNameShowsTheMessageInsteadOfSearching) {
  console.PushText("Smyth");
  console.PushKey(kKeyF1);
  // FindName waits for a key after its message. With none queued, the exception comes while the
  // message still stands on row 23.
  EXPECT_THROW(Fill(), KeyScriptExhausted);  // waiting on the message
  EXPECT_EQ(console.screen().TrimmedRow(23), "Name not found in NAME2.DAT.  Hit <Enter>");
}

TEST_F(SearchFormDialogueTest, UnknownNameKeepsTheUserInTheField) {
  console.PushText("Smyth");
  // Enter answers the message and does not reach the field.
  console.PushKeys({kKeyF1, kKeyEnter});
  // The same field again, its text as typed.
  console.PushKeys({kKeyHome, kKeyRight, kKeyRight, kKeyInsert, 'i', kKeyF1});
  ASSERT_EQ(Fill(), FormResult::Search);
  EXPECT_EQ(criteria.texts[0], "Smith");
  EXPECT_EQ(criteria.surname, Node("SMITH"));
  EXPECT_EQ(console.screen().TrimmedRow(23), "");
}

TEST_F(SearchFormDialogueTest, UnknownNameOnEnterDoesNotMoveOn) {
  console.PushText("Smyth\t");
  console.PushKey(kKeyEnter);  // the message's key
  // Ctrl+Y blanks the surname, which then passes as empty. Had Tab moved on, it would have blanked
  // the next field and "Smyth" would still be in texts[0].
  console.PushKeys({kKeyCtrlY, kKeyF1});
  ASSERT_EQ(Fill(), FormResult::Search);
  EXPECT_EQ(criteria.texts[0], "");
  EXPECT_EQ(criteria.texts[1], "");  // nothing reached the next field
  EXPECT_EQ(criteria.surname, 0);
}

TEST_F(SearchFormDialogueTest, SexIsUpperCasedAndOnlyLettersMAndFPass) {
  struct Case {
    std::string typed;
    std::string sex;
  } cases[] = {{"f", "F"}, {"M", "M"}, {"1", "1"}, {"", ""}, {"\x82", "\x82"}};
  for (const Case& c : cases) {
    // Without the reset the letter of the case before would still be in the field, and the case
    // that types nothing would find it.
    criteria = SearchCriteria{};
    DrawSearchForm(console);
    console.PushText("\t\t" + c.typed);
    console.PushKey(kKeyF1);
    ASSERT_EQ(Fill(), FormResult::Search) << c.typed;
    EXPECT_EQ(criteria.sex, c.sex) << c.typed;
    EXPECT_TRUE(console.scriptEmpty()) << c.typed;
  }
}

TEST_F(SearchFormDialogueTest, OtherSexLettersAreRefusedSilently) {
  console.PushText("\t\tx\t");
  console.PushKeys({kKeyInsert, 'f', kKeyF1});  // still in the sex field, shown as X
  ASSERT_EQ(Fill(), FormResult::Search);
  EXPECT_EQ(criteria.sex, "F");
  EXPECT_EQ(criteria.texts[3], "");
  EXPECT_EQ(console.screen().TrimmedRow(23), "");
  // The refusal comes from CheckField, which does not beep; a beep would mean that the editor
  // itself turned a key away.
  EXPECT_EQ(console.beeps(), 0);
}

TEST_F(SearchFormDialogueTest, UpAndDownReachTheFieldsOfTheTable) {
  struct Case {
    std::vector<KeyCode> keys;
    int row, column;
  } cases[] = {
      {{kKeyUp}, 20, 9},                    // surname to the third burial place
      {{kKeyTab, kKeyUp}, 20, 44},          // first given name to the fourth
      {{kKeyTab, kKeyTab, kKeyUp}, 20, 44}, // sex likewise
      {{kKeyShiftTab}, 20, 44},
      {{kKeyDown, kKeyDown, kKeyDown}, 7, 9},
      {{kKeyUp, kKeyDown}, 3, 10},
  };
  for (const Case& c : cases) {
    for (KeyCode key : c.keys) console.PushKey(key);
    // EditField sets the cursor before it waits for a key, so when the script ends the cursor
    // stands on the field reached.
    EXPECT_THROW(Fill(), KeyScriptExhausted);
    EXPECT_EQ(console.screen().cursor().row, c.row);
    EXPECT_EQ(console.screen().cursor().column, c.column);
  }
}

TEST_F(SearchFormDialogueTest, PlaceFieldsFillTheirLevel) {
  // Up from the surname wraps to the third burial place, and Tab goes on to the fourth.
  console.PushKey(kKeyUp);
  console.PushText("otley");
  console.PushKeys({kKeyTab, 'i', 'l', 'k', 'l', 'e', 'y', kKeyF1});
  ASSERT_EQ(Fill(), FormResult::Search);
  EXPECT_EQ(criteria.burialPlace, (PlaceNames{0, 0, Node("OTLEY"), Node("ILKLEY")}));
}

TEST_F(SearchFormDialogueTest, LeavingAsksFirst) {
  console.PushText("smith");
  // The question takes neither x nor F1 and asks again; y then leaves.
  console.PushKeys({kKeyF2, 'x', kKeyF1, 'y'});
  ASSERT_EQ(Fill(), FormResult::Leave);
  EXPECT_TRUE(console.scriptEmpty());
  EXPECT_EQ(console.screen().TrimmedRow(23), "Are you sure? (Y/N)");
  EXPECT_EQ(console.screen().At(23, 1).foreground, 7);  // the colours then current
  EXPECT_EQ(console.screen().At(23, 1).background, 1);
  EXPECT_EQ(criteria.surname, 0);  // left unchecked
}

TEST_F(SearchFormDialogueTest, NotLeavingKeepsEveryFieldAndStartsAgainAtTheSurname) {
  console.PushText("smith\tjohn\t\t");
  // The second given name is left empty here and passes its check, so the dialogue goes back to
  // field 1.
  console.PushKeys({kKeyF2, 'n'});
  console.PushText("x");  // typed into the surname field, then taken back
  // Backspace leaves "smith" with a blank at the end, which EditField strips before the name is
  // looked up.
  console.PushKeys({kKeyBackspace, kKeyEnter});
  console.PushKeys({kKeyF2, 'N', kKeyF1});
  ASSERT_EQ(Fill(), FormResult::Search);
  EXPECT_EQ(criteria.texts[0], "smith");
  EXPECT_EQ(criteria.texts[1], "john");
  EXPECT_EQ(criteria.surname, Node("SMITH"));
  EXPECT_EQ(criteria.given1, Node("JOHN"));
  EXPECT_EQ(console.screen().TrimmedRow(23), "");
  EXPECT_EQ(console.screen().Text(3, 36, 4), "john");
}

TEST_F(SearchFormDialogueTest, AFieldChangedBeforeF2IsCheckedWhenTheUserStays) {
  // Given1 typed and left with F2, then N: its criterion follows the text,
  // though the search is started from the surname field.
  console.PushText("\tjohn");
  // After n, the check stores the number of JOHN and returns to field 1, where F1 checks the
  // surname alone. Without that check given1 would stay 0 while the screen shows the name.
  console.PushKeys({kKeyF2, 'n', kKeyF1});
  ASSERT_EQ(Fill(), FormResult::Search);
  EXPECT_EQ(criteria.given1, Node("JOHN"));
  EXPECT_NE(criteria.given1, 0);
}

}  // namespace
}  // namespace kinspan
