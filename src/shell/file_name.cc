/*
 * Turns a name typed at the cursor into a path, as typed or in the report file's capitals; the
 * database directory goes before it unless the name stands alone.
 */
#include "shell/file_name.h"

#include "tui/line_input.h"
#include "text/ascii.h"
#include "text/paths.h"

namespace kinspan {

std::string ReadFileName(Console& console) {
  std::string name = ReadLine(console);
  // For blanks alone the search gives npos, and erasing that many leaves an empty name.
  name.erase(0, name.find_first_not_of(' '));
  return name;
}

namespace {

bool StandsAlone(const std::string& name) { return StartsAtHome(name) || IsFullPath(name); }

}  // namespace

std::string TypedFilePath(const std::string& databaseDir, const std::string& name) {
  return StandsAlone(name) ? name : databaseDir + name;
}

std::string ReportFilePath(const std::string& databaseDir, const std::string& name) {
  if (StandsAlone(name)) return IsHostStylePath(name) ? name : UpperCase(name);
  if (StartsAtHome(databaseDir)) return databaseDir + UpperCase(name);
  return UpperCase(databaseDir + name);
}

}  // namespace kinspan
