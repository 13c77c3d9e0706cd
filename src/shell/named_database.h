#ifndef KINSPAN_SHELL_NAMED_DATABASE_H_
#define KINSPAN_SHELL_NAMED_DATABASE_H_

#include <string>
#include <string_view>

#include "database/database.h"
#include "host/file_system.h"
#include "host/result.h"
#include "import/import_warnings.h"

namespace kinspan {

// What the user names as the database, on the command line or at the
// database location menu: a directory that holds a PAF database, or a
// regular file read as a GEDCOM file into memory. Nothing is ever written
// beside a GEDCOM file.

// Whether `named` is to be read as a GEDCOM file: it names a regular file
// (not a directory), whatever its name ends in.
bool NamesGedcomFile(FileSystem& files, const std::string& named);

// The directory a file is in, with its final separator, where report
// files and KINSPN.CFG belong: "samples/" for "samples/family.ged", "A:"
// for "A:FAMILY.GED", "" (the working directory) for a bare name.
std::string DirectoryOfFile(std::string_view path);

// Reads the GEDCOM file at `path` into memory (see OpenGedcomFile), with
// the record counts an import of it would write. `warnings` gets what the
// reading worked around, as kinspan-import lists it. Fails with one line
// that names the file, also when the file changed while it was read.
Result<Database> OpenGedcomDatabase(FileSystem& files, const std::string& path,
                                    WarningLog* warnings);

// Opens what `named` names: a GEDCOM file (see NamesGedcomFile), else the
// PAF database of that directory (see OpenDatabase; the final separator
// is added). `warnings` is emptied for a PAF database.
Result<Database> OpenNamedDatabase(FileSystem& files, const std::string& named,
                                   WarningLog* warnings);

// `opened` as it is now: itself while the files it was read from are
// unchanged (looked at, not read), else read again the way it was first
// read. `warnings` is set only when a GEDCOM file is read again.
Result<Database> ReopenNamedDatabase(FileSystem& files, const Database& opened,
                                     WarningLog* warnings);

// What a headless run tells on standard error of a GEDCOM file's
// warnings, without "kinspan: ": "FILE.ged: 12 warnings (--verbose lists
// them)\n"; with `verbose`, the count, then each kind's count and each
// warning as kinspan-import --verbose lists them. "" for none.
std::string WarningsReport(const std::string& path, const WarningLog& warnings, bool verbose);

// The one line the interactive program shows of them: "The GEDCOM file
// gave 12 warnings: kinspan --list --verbose FILE lists them"; "" for
// none.
std::string WarningsLine(const WarningLog& warnings);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_NAMED_DATABASE_H_
