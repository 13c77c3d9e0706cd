/*
 * Runs the search form: a table gives each field its place on the screen, its width, its check and
 * its criterion, and FillSearchForm walks that table. One pass puts the cursor on a field, lets
 * EditField change its text in the criteria, has CheckField turn the text into a criterion, and
 * asks NextSearchField where to go. A field is left for another, or for the search, only once its
 * check passes. The form must be drawn first, since the dialogue writes field texts but no labels.
 */
#include "search/form.h"

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "database/dates.h"
#include "database/names.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

using enum Criterion;
constexpr FieldKind kName = FieldKind::Name;
constexpr FieldKind kSex = FieldKind::Sex;
constexpr FieldKind kDate = FieldKind::Date;

// A place block: levels 1 and 3 in the left column, 2 and 4 in the right.
constexpr SearchField Place(int firstRow, int level, Criterion criterion) {
  // Place(7, 3, ...) gives row 7 + 2 / 2 = 8 and column 9; level 4 gives the same row and column
  // 44.
  return SearchField{firstRow + (level - 1) / 2, level % 2 == 1 ? 9 : 44, kNameFieldWidth, kName,
                     criterion, level};
}

}  // namespace

// The position in this table is the field number less 1, and kMoves and SearchCriteria::texts
// count the same way, so the three must change together. Rows and columns must match what
// DrawSearchForm writes: "Surname:" fills columns 1 to 8, and its field begins at 10 after one
// blank.
const std::array<SearchField, kSearchFieldCount> kSearchFields = {{
    {3, 10, kNameFieldWidth, kName, Surname, 0},
    {3, 36, kNameFieldWidth, kName, Given1, 0},
    {3, 59, kSexFieldWidth, kSex, Sex, 0},
    {4, 9, kNameFieldWidth, kName, Given2, 0},
    {4, 36, kNameFieldWidth, kName, Given3, 0},
    {4, 61, kNameFieldWidth, kName, Title, 0},
    {6, 13, kNameFieldWidth, kDate, BirthDate, 0},
    Place(7, 1, BirthPlace), Place(7, 2, BirthPlace), Place(7, 3, BirthPlace), Place(7, 4, BirthPlace),
    {10, 19, kNameFieldWidth, kDate, ChristeningDate, 0},
    Place(11, 1, ChristeningPlace), Place(11, 2, ChristeningPlace), Place(11, 3, ChristeningPlace),
    Place(11, 4, ChristeningPlace),
    {14, 13, kNameFieldWidth, kDate, DeathDate, 0},
    Place(15, 1, DeathPlace), Place(15, 2, DeathPlace), Place(15, 3, DeathPlace), Place(15, 4, DeathPlace),
    {18, 14, kNameFieldWidth, kDate, BurialDate, 0},
    Place(19, 1, BurialPlace), Place(19, 2, BurialPlace), Place(19, 3, BurialPlace),
    Place(19, 4, BurialPlace),
}};

// at() throws std::out_of_range for a number outside 1 to 26.
const SearchField& SearchFieldNumber(int field) { return kSearchFields.at(field - 1); }

// Returns a reference into `criteria`, so the caller can store through it. Sex and date fields end
// in the exception.
RecordNumber& NameCriterion(SearchCriteria& criteria, const SearchField& field) {
  switch (field.criterion) {
    case Surname: return criteria.surname;
    case Given1: return criteria.given1;
    case Given2: return criteria.given2;
    case Given3: return criteria.given3;
    case Title: return criteria.title;
    case BirthPlace: return criteria.birthPlace.at(field.level - 1);
    case ChristeningPlace: return criteria.christeningPlace.at(field.level - 1);
    case DeathPlace: return criteria.deathPlace.at(field.level - 1);
    case BurialPlace: return criteria.burialPlace.at(field.level - 1);
    default: break;
  }
  throw std::logic_error("not a name field");
}

StoredDate& DateCriterion(SearchCriteria& criteria, const SearchField& field) {
  switch (field.criterion) {
    case BirthDate: return criteria.birthDate;
    case ChristeningDate: return criteria.christeningDate;
    case DeathDate: return criteria.deathDate;
    case BurialDate: return criteria.burialDate;
    default: break;
  }
  throw std::logic_error("not a date field");
}

// `field` must be 1 to 26, as the plain array below is not bounds-checked. An exit code other than
// the four moving ones returns the same field.
int NextSearchField(int field, int exitCode) {
  // Up and Down keep to one column where the form has one; the date rows
  // are reached from either column.
  struct Moves {
    int next, previous, up, down;
  };
  // The first entry is field 1: Enter to 2, Shift+Tab to 26, Up to 25, Down to 4. Up does not
  // always undo Down: the title (6) goes down to the birth date (7), which goes up to 4.
  static constexpr Moves kMoves[kSearchFieldCount] = {
      {2, 26, 25, 4},   {3, 1, 26, 5},    {4, 2, 26, 6},    {5, 3, 1, 7},     {6, 4, 2, 7},
      {7, 5, 3, 7},     {8, 6, 4, 8},     {9, 7, 7, 10},    {10, 8, 7, 11},   {11, 9, 8, 12},
      {12, 10, 9, 12},  {13, 11, 10, 13}, {14, 12, 12, 15}, {15, 13, 12, 16}, {16, 14, 13, 17},
      {17, 15, 14, 17}, {18, 16, 15, 18}, {19, 17, 17, 20}, {20, 18, 17, 21}, {21, 19, 18, 22},
      {22, 20, 19, 22}, {23, 21, 20, 23}, {24, 22, 22, 25}, {25, 23, 22, 26}, {26, 24, 23, 1},
      {1, 25, 24, 1},
  };
  const Moves& moves = kMoves[field - 1];
  switch (exitCode) {
    case kExitNextField: return moves.next;
    case kExitPreviousField: return moves.previous;
    case kExitFieldAbove: return moves.up;
    case kExitFieldBelow: return moves.down;
    default: return field;
  }
}

namespace {

// Labels at their columns, blank-filled between them.
std::string Labels(std::initializer_list<std::pair<int, const char*>> labels) {
  std::string line;
  for (const auto& [column, label] : labels) {
    // Pads to the column before the label: after "Surname:" the line grows from 8 to 27 characters
    // and the next label starts in column 28. Labels must come in rising order without overlap,
    // since resize would cut a line that is already longer.
    line.resize(column - 1, ' ');
    line += label;
  }
  return line;
}

}  // namespace

void DrawSearchForm(Console& console) {
  const std::string doubleRule(79, '=');
  const std::string singleRule(79, '-');
  const std::string places12 = Labels({{1, "Place1:"}, {36, "Place2:"}});
  const std::string places34 = Labels({{1, "Place3:"}, {36, "Place4:"}});
  console.Clear();
  // The order here fixes the rows used in kSearchFields: the surname line is third, so row 3, and
  // the burial date is 18th. A line added or removed moves the fields below it.
  for (const std::string& line : {
           std::string(30, ' ') + "Individual Search",
           doubleRule,
           Labels({{1, "Surname:"}, {28, "Given1:"}, {54, "Sex:"}}),
           Labels({{1, "Given2:"}, {28, "Given3:"}, {54, "Title:"}}),
           singleRule,
           std::string("Birth date:"),
           places12,
           places34,
           singleRule,
           std::string("Christening date:"),
           places12,
           places34,
           singleRule,
           std::string("Death date:"),
           places12,
           places34,
           singleRule,
           std::string("Burial date:"),
           places12,
           places34,
           doubleRule,
       }) {
    console.WriteLine(line);
  }
}

namespace {

// Turns a field's text into its criterion. False when the field must be
// edited again: a name that NAME2.DAT does not hold (FindName has shown
// the message) or a sex letter other than M and F.
bool CheckField(Console& console, const FamilyForm& form, SearchCriteria& criteria, int field) {
  const SearchField& f = SearchFieldNumber(field);
  std::string& text = criteria.texts[field - 1];
  switch (f.kind) {
    case FieldKind::Name: {
      RecordNumber number = 0;
      // An empty name is not looked up and stores 0, which also takes back a number from an
      // earlier visit.
      if (!text.empty()) {
        number = FindName(form, text, console);
        if (number == 0) return false;
      }
      NameCriterion(criteria, f) = number;
      return true;
    }
    case FieldKind::Sex: {
      text = UpperCase(text);
      // Refuses a single wrong letter: x becomes X and fails, while an empty text, a digit or a
      // byte such as 0x82 passes.
      if (text.size() == 1 && IsAsciiLetter(text[0]) && text != "M" && text != "F") {
        return false;
      }
      criteria.sex = text;
      return true;
    }
    case FieldKind::Date:
      DateCriterion(criteria, f) = text.empty() ? StoredDate{} : EncodeDate(text);
      return true;
  }
  return true;
}

// Asks again on other keys. N blanks the question; Y leaves it on the screen.
bool ConfirmLeaving(Console& console) {
  for (;;) {
    console.Locate(23, 1);
    console.Write("Are you sure? (Y/N)");
    KeyCode key = console.WaitKey();
    if (key == 'Y' || key == 'y') return true;
    if (key == 'N' || key == 'n') {
      console.Locate(23, 1);
      console.Write(std::string(60, ' '));
      return false;
    }
  }
}

}  // namespace

FormResult FillSearchForm(Console& console, const FamilyForm& form, SearchCriteria& criteria) {
  int field = 1;
  for (;;) {
    const SearchField& f = SearchFieldNumber(field);
    console.Locate(f.row, f.column);
    int exitCode = kExitNextField;
    EditField(console, criteria.texts[field - 1], exitCode, f.width);
    // Tested before CheckField, so a name that cannot be found does not keep the user from
    // leaving.
    if (exitCode == kExitLeave) {
      if (ConfirmLeaving(console)) return FormResult::Leave;
      // The field left with F2 may have been changed without being
      // checked; check it now, so that no criterion differs from the text
      // on the screen when the search starts from another field.
      if (CheckField(console, form, criteria, field)) field = 1;
      continue;
    }
    // A refused field is edited again whichever key left it. The other fields passed their check
    // when they were left, so F1 needs no pass over them.
    if (!CheckField(console, form, criteria, field)) continue;
    if (exitCode == kExitSearch) return FormResult::Search;
    field = NextSearchField(field, exitCode);
  }
}

}  // namespace kinspan
