#include "search/form.h"

#include <gtest/gtest.h>

#include "host/memory_console.h"

namespace kinspan {
namespace {

TEST(SearchFormLayoutTest, DrawsTheTwentyOneLines) {
  MemoryConsole console;
  console.SetColours(7, 1);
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
    EXPECT_EQ(console.screen().Text(f.row, f.column - 2, 2 + f.width), ": " + std::string(f.width, ' '))
        << "field " << field;
  }
  EXPECT_EQ(SearchFieldNumber(3).width, 1);
  EXPECT_EQ(SearchFieldNumber(3).kind, FieldKind::Sex);
  EXPECT_EQ(SearchFieldNumber(22).kind, FieldKind::Date);
  EXPECT_EQ(SearchFieldNumber(26).criterion, Criterion::BurialPlace);
  EXPECT_EQ(SearchFieldNumber(26).level, 4);
}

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
  EXPECT_EQ(criteria.birthPlace, (SearchPlace{6, 7, 8, 9}));
  EXPECT_EQ(criteria.christeningDate[0], 12);
  EXPECT_EQ(criteria.christeningPlace, (SearchPlace{10, 11, 12, 13}));
  EXPECT_EQ(criteria.deathDate[0], 17);
  EXPECT_EQ(criteria.deathPlace, (SearchPlace{14, 15, 16, 17}));
  EXPECT_EQ(criteria.burialDate[0], 22);
  EXPECT_EQ(criteria.burialPlace, (SearchPlace{18, 19, 20, 21}));
}

TEST(SearchFormNavigationTest, TabAndShiftTabWalkTheFieldsInOrder) {
  for (int field = 1; field <= kSearchFieldCount; ++field) {
    int next = NextSearchField(field, kExitNextField);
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
    if (from.kind == FieldKind::Name && to.kind == FieldKind::Name) {
      EXPECT_EQ(to.column, from.column) << field;
      EXPECT_GT(to.row, from.row) << field;
    }
  }
}

}  // namespace
}  // namespace kinspan
