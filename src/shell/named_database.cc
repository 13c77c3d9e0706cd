/*
 * Tells a GEDCOM file from a database directory and opens or reopens either as a Database, handing
 * the warnings back apart from it. OpenNamedDatabase chooses by what is found at the path.
 * ReopenNamedDatabase chooses by the gedcomFile field that OpenGedcomDatabase filled in, and reads
 * that file again only if DatabaseUnchanged says no.
 */
#include "shell/named_database.h"

#include <utility>

#include "database/database_snapshot.h"
#include "import/gedcom_family_form.h"
#include "text/paths.h"

namespace kinspan {

namespace {

std::string Counted(int count) {
  return std::to_string(count) + (count == 1 ? " warning" : " warnings");
}

}  // namespace

bool NamesGedcomFile(FileSystem& files, const std::string& named) {
  // The text is checked before the file system is asked, so an empty name or one such as "C:\PAF\"
  // needs no look at the disk.
  return !named.empty() && !EndsWithSeparator(named) && files.Stat(named) == EntryKind::File;
}

std::string DirectoryOfFile(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/");
  // In "samples/family.ged" the last separator is at index 7, so the first 8 characters are kept.
  if (separator != std::string_view::npos) return std::string(path.substr(0, separator + 1));
  // "A:FAMILY.GED" is in drive A's current directory.
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  return "";
}

Result<Database> OpenGedcomDatabase(FileSystem& files, const std::string& path,
                                    WarningLog* warnings) {
  *warnings = {};
  FileIdentity before;
  // Taken before the read, so that a change during it shows up against the second look.
  if (Status looked = files.Identify(path, &before); !looked.ok()) return looked;
  Result<OpenedGedcom> read = OpenGedcomFile(files, path);
  if (!read.ok()) return read.status();
  // The records must be one state of the file: the next look compares
  // with this one.
  FileIdentity after;
  if (!files.Identify(path, &after).ok() || !SameFileState(before, after)) {
    return Status::Failure(path + ": changed while it was read");
  }
  const OpenedGedcom& opened = read.value();
  Database database;
  database.directory = DirectoryOfFile(path);
  database.form = opened.form;
  database.individualCount = opened.individualCount;
  database.marriageCount = opened.marriageCount;
  database.gedcomFile = path;
  // The second look matched this one, so it stands for the state the records came from.
  database.gedcomIdentity = before;
  *warnings = opened.warnings;
  return database;
}

Result<Database> OpenNamedDatabase(FileSystem& files, const std::string& named,
                                   WarningLog* warnings) {
  if (NamesGedcomFile(files, named)) return OpenGedcomDatabase(files, named, warnings);
  *warnings = {};
  return OpenDatabase(files, WithFinalSeparator(named));
}

Result<Database> ReopenNamedDatabase(FileSystem& files, const Database& opened,
                                     WarningLog* warnings) {
  // An empty gedcomFile marks a database that was read from PAF files.
  if (opened.gedcomFile.empty()) return ReopenDatabase(files, opened);
  if (DatabaseUnchanged(files, opened)) return opened;
  return OpenGedcomDatabase(files, opened.gedcomFile, warnings);
}

std::string WarningsReport(const std::string& path, const WarningLog& warnings, bool verbose) {
  const int total = warnings.Total();
  if (total == 0) return "";
  if (!verbose) return path + ": " + Counted(total) + " (--verbose lists them)\n";
  return path + ": " + Counted(total) + ":\n" + FormatWarningList(warnings, true);
}

std::string WarningsLine(const WarningLog& warnings) {
  const int total = warnings.Total();
  if (total == 0) return "";
  return "The GEDCOM file gave " + Counted(total) + ": kinspan --list --verbose FILE lists them";
}

}  // namespace kinspan
