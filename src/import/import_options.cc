/*
 * Turns the command line of kinspan-import into ImportArguments. One table pairs each option's
 * name and help text with a function that sets its field, and both the parser and the help text
 * draw on that table, so an option added there is recognised and listed together. The shared
 * option reader splits the words into options and operands; the rules on paths are applied here.
 */
#include "import/import_options.h"

namespace kinspan {

namespace {

constexpr std::uint32_t kImport = 1;
constexpr std::string_view kModeNames[] = {"kinspan-import"};

// `apply` is a plain function pointer, so the lambdas in the table cannot capture anything.
struct ImportOption {
  OptionRow row;
  void (*apply)(ImportArguments* args);
};

// Every option of kinspan-import; nothing else reads option names.
const ImportOption kOptions[] = {
    {{.name = "--force", .modes = kImport, .help = "replace a database that DIRECTORY already holds"},
     [](ImportArguments* args) { args->force = true; }},
    {{.name = "--verbose", .modes = kImport, .help = "list each warning with its GEDCOM line number"},
     [](ImportArguments* args) { args->verbose = true; }},
    {{.name = "--version", .modes = kImport, .help = "show the version"},
     [](ImportArguments* args) { args->version = true; }},
    {{.name = "--help", .modes = kImport, .help = "show this text", .letter = 'h'},
     [](ImportArguments* args) { args->help = true; }},
};

// Built on the first call and kept until the program ends, which keeps the span from
// ImportOptionRows valid.
const std::vector<OptionRow>& Rows() {
  static const std::vector<OptionRow> rows = RowsOf(std::span<const ImportOption>(kOptions));
  return rows;
}

}  // namespace

Result<ImportArguments> ParseImportArguments(const std::vector<std::string>& args) {
  const ModeRules modes{kModeNames, kImport, kImport};
  Result<CommandWords> read = ReadCommandWords(Rows(), modes, args, nullptr);
  if (!read.ok()) return read.status();
  ImportArguments parsed;
  // `given.row` indexes kOptions directly, so the rows must keep the table's order. Each function
  // only sets a flag to true, so repeated options and their order make no difference.
  for (const GivenOption& given : read.value().options) kOptions[given.row].apply(&parsed);
  // Returns before the paths are checked, so --help works without a file or directory.
  if (parsed.help || parsed.version) return parsed;
  const std::vector<std::string>& paths = read.value().operands;
  // Comes before the count, so a single empty argument is reported as an empty path and not as a
  // missing one.
  for (const std::string& path : paths) {
    if (path.empty()) return Status::Failure("an empty path names no file or directory");
  }
  if (paths.size() != 2) return Status::Failure("give a GEDCOM file and a directory");
  parsed.gedcom = paths[0];
  parsed.directory = paths[1];
  return parsed;
}

std::span<const OptionRow> ImportOptionRows() { return Rows(); }

std::string ImportHelp() {
  // The usage line is written by hand and only the option list comes from the table, so a new
  // option may need adding to both.
  return "Usage: kinspan-import [--force] [--verbose] FILE.ged DIRECTORY\n"
         "\n"
         "Reads a GEDCOM 5.5, 5.5.1 or 7.0 file and writes a PAF 2.x database\n"
         "(NAME2.DAT, INDIV2.DAT, MARR2.DAT) into DIRECTORY, created if need be; then open\n"
         "it with kinspan DIRECTORY. The file may be UTF-8, ANSEL, ANSI (Windows 1252) or\n"
         "ASCII (GEDCOM 7.0 is always UTF-8); letters that code page 437 lacks lose their\n"
         "accents. Individuals numbered @I1@, @I2@ ... keep their numbers as RINs. Texts\n"
         "longer than 17 characters are cut.\n"
         "The files are written beside DIRECTORY and moved in only when all are whole,\n"
         "so DIRECTORY never holds half a database.\n"
         "\n" +
         OptionHelp(Rows()) +
         "\n"
         "Exit status: 0 imported (with or without warnings); 1 not imported, DIRECTORY\n"
         "left as it was; 2 bad arguments. FILE.ged and DIRECTORY are paths of this\n"
         "machine, absolute or relative to the current directory; -- ends the options.\n";
}

}  // namespace kinspan
