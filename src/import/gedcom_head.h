#ifndef KINSPAN_IMPORT_GEDCOM_HEAD_H_
#define KINSPAN_IMPORT_GEDCOM_HEAD_H_

#include <string>
#include <string_view>

namespace kinspan::gedcom {

// The lines the import reads, as a GedcomKeep: the HEAD's CHAR and
// GEDC.VERS; a FAM's HUSB, WIFE and CHIL; an INDI's names, title, sex,
// family links and the dates and places of its events. Everything else
// of a record is dropped as it is read.
bool Wanted(std::string_view record, std::string_view parent, int level, std::string_view tag);

// What the header says about the file's encoding.
struct HeadFacts {
  bool header = false;  // the file's first record is HEAD
  bool charGiven = false;
  std::string charValue;
  int charLine = 0;
  bool gedcom7 = false;  // 2 VERS 7.0, 7.0.14, ...
};

// The facts of `text`'s first record; its warnings are dropped, as the
// whole reading gives them again.
HeadFacts ReadHead(std::string_view text);

}  // namespace kinspan::gedcom

#endif  // KINSPAN_IMPORT_GEDCOM_HEAD_H_
