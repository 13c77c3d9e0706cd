#ifndef KINSPAN_IMPORT_IMPORT_OPTIONS_H_
#define KINSPAN_IMPORT_IMPORT_OPTIONS_H_

#include <span>
#include <string>
#include <vector>

#include "util/option_table.h"
#include "host/result.h"

namespace kinspan {

// What the command line of kinspan-import asks for.
struct ImportArguments {
  bool help = false;
  bool version = false;
  bool force = false;
  bool verbose = false;
  std::string gedcom;     // FILE.ged
  std::string directory;  // DIRECTORY
};

// Reads the arguments after the program's name against the table of
// kinspan-import's options. Fails with a one-line reason.
Result<ImportArguments> ParseImportArguments(const std::vector<std::string>& args);

// The text of --help.
std::string ImportHelp();

// The table's rows, for the checks of the help text and the manual page.
std::span<const OptionRow> ImportOptionRows();

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_IMPORT_OPTIONS_H_
