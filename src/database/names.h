#ifndef KINSPAN_DATABASE_NAMES_H_
#define KINSPAN_DATABASE_NAMES_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "database/family_form.h"
#include "database/records.h"
#include "host/colours.h"
#include "host/console.h"

namespace kinspan {

// The texts of an individual's five name numbers as the form holds them;
// hasTitle is true when the title number is not 0, even if its text is
// empty.
struct NameTexts {
  std::string surname;
  std::string given1;
  std::string given2;
  std::string given3;
  std::string title;
  bool hasTitle = false;
};

// The five names, for every form of the name built from them. The second
// form fills *names in place, so a caller that keeps one allocates
// nothing once its strings have grown.
NameTexts ReadNameTexts(const FamilyForm& form, const IndividualRecord& record);
void ReadNameTexts(const FamilyForm& form, const IndividualRecord& record, NameTexts* names);

// The name in index order: "SMITH, John Henry Jr". The surname upper-cased,
// then ", " and the first given name (or "," alone when there is none),
// the further given names and the title (when its number is not 0) each
// after a blank, and no blank at the end. AppendIndexName adds it to *out.
std::string IndexName(const NameTexts& names);
void AppendIndexName(const NameTexts& names, std::string* out);
std::string FormatIndexName(const FamilyForm& form, const IndividualRecord& record);

// Writes the individual's names, sex, event years and places into the
// empty search form, each at its field's input position, in `colours`
// (which stay set). Writes values only: no label, no blanking.
void ShowIndividualSummary(Console& console, const FamilyForm& form, ColourPair colours,
                           const IndividualRecord& record);

// The form's LookUpName, and when the name is not there: "Name not found
// in NAME2.DAT.  Hit <Enter>" at row 23, column 1 in the current colours,
// a key, then 60 columns of the row blanked.
std::int32_t FindName(const FamilyForm& form, std::string_view wanted, Console& console);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_NAMES_H_
