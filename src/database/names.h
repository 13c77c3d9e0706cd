#ifndef KINSPAN_DATABASE_NAMES_H_
#define KINSPAN_DATABASE_NAMES_H_

#include <string>

#include "database/records.h"
#include "host/colours.h"
#include "host/console.h"
#include "host/file_system.h"

namespace kinspan {

// The texts of an individual's five name numbers as ReadName gives them;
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

// Reads the five names once, for every form of the name built from them.
NameTexts ReadNameTexts(FileSystem& files, const std::string& directory,
                        const IndividualRecord& record);

// The name in index order: "SMITH, John Henry Jr". The surname upper-cased,
// then ", " and the first given name (or "," alone when there is none),
// the further given names and the title (when its number is not 0) each
// after a blank, and no blank at the end.
std::string IndexName(const NameTexts& names);
std::string FormatIndexName(FileSystem& files, const std::string& directory,
                            const IndividualRecord& record);

// Writes the individual's names, sex, event years and places into the
// empty search form, each at its field's input position, in `colours`
// (which stay set). Writes values only: no label, no blanking.
void ShowIndividualSummary(Console& console, FileSystem& files, const std::string& directory,
                           ColourPair colours, const IndividualRecord& record);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_NAMES_H_
