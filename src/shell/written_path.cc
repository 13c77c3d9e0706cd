#include "shell/written_path.h"

#include "host/console.h"
#include "text/cp437.h"
#include "text/paths.h"

namespace kinspan {

namespace {

// The directory part of a path: up to its last separator ("C:\DB" of
// "C:\DB\R.HTM", "/" of "/R.HTM"); "" when there is none.
std::string DirectoryPart(const std::string& path) {
  const std::size_t last = path.find_last_of("\\/");
  if (last == std::string::npos) return "";
  if (last == 0 || (last == 2 && path[1] == ':')) return path.substr(0, last + 1);
  return path.substr(0, last);
}

}  // namespace

std::string WrittenPath(FileSystem& files, const std::string& path) {
  FileIdentity identity;
  if (!files.Identify(path, &identity).ok() || identity.directory.empty() ||
      identity.name.empty()) {
    return path;
  }
  // The host's own separator: a directory in the DOS form has backslashes.
  const char separator = identity.directory.find('/') != std::string::npos ? '/' : '\\';
  std::string full = identity.directory;
  if (!EndsWithSeparator(full)) full += separator;
  return full + identity.name;
}

std::string WrittenLine(const std::string& path) {
  constexpr std::string_view kLead = "Written to ";
  constexpr std::string_view kCut = "...";
  // The host names paths in UTF-8; the screen shows code page 437.
  std::string shown = IsValidUtf8(path) ? Utf8ToCp437(path) : path;
  const std::size_t room = kScreenColumns - kLead.size();
  if (shown.size() > room) shown = std::string(kCut) + shown.substr(shown.size() - (room - kCut.size()));
  std::string line = std::string(kLead) + shown;
  line.resize(kScreenColumns, ' ');
  return line;
}

Status CheckReportDirectory(FileSystem& files, const std::string& path, const std::string& typed) {
  const std::string directory = DirectoryPart(path);
  if (directory.empty() || files.Stat(directory) == EntryKind::Directory) return Status::Ok();
  return Status::Failure(typed + ": the directory " + directory + " does not exist");
}

}  // namespace kinspan
