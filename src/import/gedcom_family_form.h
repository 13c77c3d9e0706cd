#ifndef KINSPAN_IMPORT_GEDCOM_FAMILY_FORM_H_
#define KINSPAN_IMPORT_GEDCOM_FAMILY_FORM_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "database/family_form.h"
#include "host/file_system.h"
#include "host/result.h"
#include "import/gedcom_import.h"
#include "import/import_warnings.h"

namespace kinspan {

// A GEDCOM file read as a database in memory.
struct OpenedGedcom {
  std::shared_ptr<const FamilyForm> form;
  // The counts the headers of the same file imported would hold: its
  // RINs (deleted ones included) and its marriages.
  std::int32_t individualCount = 0;
  std::int32_t marriageCount = 0;
  WarningLog warnings;  // as kinspan-import gives them
};

// The records the files of the GEDCOM imported would hold, RINs, texts and
// links alike, at any size; `path` names the file in the form's failures.
// Fails, naming the path, when the bytes are not a GEDCOM file the
// reading can take.
Result<OpenedGedcom> LoadGedcomFamilyForm(const GedcomFile& file, const std::string& path,
                                          const GedcomReadOptions& options = {});
Result<OpenedGedcom> LoadGedcomFamilyForm(std::string_view bytes, const std::string& path,
                                          const GedcomReadOptions& options = {});

// The regular file at `path` read as a GEDCOM file, whatever its name
// ends in: its first line that is not blank must be a HEAD record. The
// file is read a part at a time, never held whole. On failure the reason
// is one line that names the path.
Result<OpenedGedcom> OpenGedcomFile(FileSystem& files, const std::string& path);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_GEDCOM_FAMILY_FORM_H_
