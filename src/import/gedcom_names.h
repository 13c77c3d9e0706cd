#ifndef KINSPAN_IMPORT_GEDCOM_NAMES_H_
#define KINSPAN_IMPORT_GEDCOM_NAMES_H_

#include <array>
#include <string>
#include <string_view>

namespace kinspan {

// The parts of a NAME, in CP437, tidied but not yet cut to 17 bytes.
struct NameParts {
  std::string surname;
  std::array<std::string, 3> given;
  std::string title;
  bool operator==(const NameParts&) const = default;
};

// What a NAME structure holds; the sub-tags only where they were given.
struct GedcomNameFields {
  std::string_view value = {};       // "John Paul /Smith/ Jr."
  std::string_view prefix = {};      // NPFX
  std::string_view suffix = {};      // NSFX
  std::string_view givenNames = {};  // GIVN
  std::string_view surname = {};     // SURN
};

// Given names before the /surname/, the text after it as the title (or
// NPFX and NSFX when there is none); up to three given names, the rest
// joined to the third. A name written surname first ("/Smith/ John") has
// its given names after it. Without slashes, SURN and GIVN say which part
// is which, else the whole name is given names.
NameParts ParseGedcomName(const GedcomNameFields& fields);

// The comma-separated parts of a PLAC into the four levels, from the
// first; the parts beyond the fourth are joined into it.
std::array<std::string, 4> SplitPlace(std::string_view place);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_NAMES_H_
