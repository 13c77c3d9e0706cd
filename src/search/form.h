#ifndef KINSPAN_SEARCH_FORM_H_
#define KINSPAN_SEARCH_FORM_H_

#include <array>
#include <cstdint>
#include <string>

#include "database/family_form.h"
#include "database/records.h"
#include "host/console.h"
#include "search/field_editor.h"

namespace kinspan {

inline constexpr int kSearchFieldCount = 26;
inline constexpr int kNameFieldWidth = 17;
inline constexpr int kSexFieldWidth = 1;

// What the form hands to the search. Each criterion at its initial value
// (0, empty, four zero bytes) matches any record.
struct SearchCriteria {
  std::array<std::string, kSearchFieldCount> texts;  // as typed; texts[0] is field 1
  RecordNumber surname = 0;
  RecordNumber given1 = 0;
  RecordNumber given2 = 0;
  RecordNumber given3 = 0;
  RecordNumber title = 0;
  std::string sex;
  StoredDate birthDate{};
  PlaceNames birthPlace{};
  StoredDate christeningDate{};
  PlaceNames christeningPlace{};
  StoredDate deathDate{};
  PlaceNames deathPlace{};
  StoredDate burialDate{};
  PlaceNames burialPlace{};

  bool operator==(const SearchCriteria&) const = default;
};

enum class FieldKind { Name, Sex, Date };

enum class Criterion {
  Surname, Given1, Sex, Given2, Given3, Title,
  BirthDate, BirthPlace, ChristeningDate, ChristeningPlace,
  DeathDate, DeathPlace, BurialDate, BurialPlace,
};

// One field of the form: where its text begins on the screen, how wide it
// may grow, how it is checked and which criterion it fills (`level` 1 to 4
// for a place, else 0).
struct SearchField {
  int row;
  int column;
  int width;
  FieldKind kind;
  Criterion criterion;
  int level;
};

// The 26 fields in the order of Enter and Tab; kSearchFields[0] is field 1.
extern const std::array<SearchField, kSearchFieldCount> kSearchFields;

const SearchField& SearchFieldNumber(int field);
// The criterion a name or place field fills, and that of a date field.
RecordNumber& NameCriterion(SearchCriteria& criteria, const SearchField& field);
StoredDate& DateCriterion(SearchCriteria& criteria, const SearchField& field);

// The field (1 to 26) that follows `field` when it is left with one of the
// moving exit codes: Enter/Tab, Shift+Tab, Up or Down.
int NextSearchField(int field, int exitCode);

// Clears the screen in the current colours and writes the empty form, 21
// lines from row 1, each with its line end.
void DrawSearchForm(Console& console);

enum class FormResult { Search, Leave };

// Runs the form dialogue on the form already drawn, from field 1, filling
// `criteria` (empty when a search begins). Search when F1 leaves a field
// that passes its check; Leave once the user has confirmed F2.
// Names are looked up in `form`.
FormResult FillSearchForm(Console& console, const FamilyForm& form, SearchCriteria& criteria);

}  // namespace kinspan

#endif  // KINSPAN_SEARCH_FORM_H_
