/*
 * Maps a DOS path to a host base directory and a list of names, without asking the host whether
 * any of them exists. MapDosPath first picks the base from the drive letter, a leading separator,
 * "~" or the working directory, then resolves the rest name by name. Join puts base and names back
 * together afterwards. The directories to choose from come in a DriveMap, which FromEnvironment
 * can fill.
 */
#include "host/dos_path.h"

#include <cerrno>
#include <cstdlib>

#include "text/cp437.h"
#include "text/ascii.h"
#include "text/paths.h"

namespace kinspan {

namespace {

std::string HostName(const std::string& name) {
  return IsValidUtf8(name) ? name : Cp437ToUtf8(name);
}

}  // namespace

DriveMap DriveMap::FromEnvironment(const std::function<const char*(const char*)>& lookup) {
  DriveMap map;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    std::string name = std::string("KINSPAN_DRIVE_") + letter;
    const char* value = lookup ? lookup(name.c_str()) : std::getenv(name.c_str());
    // An empty value counts as unset: the letter stays out of the map, and MapDosPath then reports
    // the drive as missing.
    if (value != nullptr && *value != '\0') map.drives[letter] = value;
  }
  if (!map.drives.count('C')) map.drives['C'] = "/";
  const char* home = lookup ? lookup("HOME") : std::getenv("HOME");
  if (home != nullptr) map.home = home;
  return map;
}

std::string MappedPath::Join(const std::vector<std::string>& names) const {
  // Without names the trailing separator is ignored, so "C:\" on base "/" gives "/" and not "//".
  if (names.empty()) return base;
  std::string path;
  if (base != ".") {
    path = base;
    if (path.back() != '/') path.push_back('/');
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) path.push_back('/');
    path += names[i];
  }
  if (trailingSeparator) path.push_back('/');
  return path;
}

Status MapDosPath(const std::string& dosPath, const DriveMap& drives, MappedPath* mapped) {
  *mapped = MappedPath{};
  if (dosPath.find('\0') != std::string::npos) return Status::FromErrno(dosPath, EINVAL);
  std::string_view rest = dosPath;
  char drive = 0;
  if (rest.size() >= 2 && rest[1] == ':' && IsAsciiLetter(rest[0])) {
    drive = AsciiUpper(rest[0]);
    rest.remove_prefix(2);
  } else if (!rest.empty() && IsPathSeparator(rest[0])) {
    drive = 'C';
  }
  // The drive's root is as far up as ".." goes; a relative path may climb
  // above the working directory, as the host allows.
  bool rooted = drive != 0;
  if (!rooted && StartsAtHome(rest)) {
    if (drives.home.empty()) {
      return Status::Failure(dosPath + ": no home directory (HOME is not set)");
    }
    mapped->base = drives.home;
    // Only the "~" goes. A separator after it stays and yields an empty name, which takeName
    // drops.
    rest.remove_prefix(1);
  } else if (rooted) {
    auto it = drives.drives.find(drive);
    if (it == drives.drives.end()) {
      return Status::Failure(dosPath + ": no drive " + drive + ": (KINSPAN_DRIVE_" + drive +
                             " is not set)");
    }
    mapped->base = it->second;
  } else {
    mapped->base = drives.workingDirectory.empty() ? "." : drives.workingDirectory;
  }

  std::string name;
  auto takeName = [&] {
    if (name.empty() || name == ".") {
    } else if (name == "..") {
      // A ".." that was kept can't be taken back by the next one: "..\..\X" on a relative path
      // keeps both. Under a drive, a ".." with nothing left to remove is dropped.
      if (!mapped->components.empty() && mapped->components.back() != "..") {
        mapped->components.pop_back();
      } else if (!rooted) {
        mapped->components.push_back(name);
      }
    } else {
      mapped->components.push_back(HostName(name));
    }
    name.clear();
  };
  for (char c : rest) {
    if (IsPathSeparator(c)) {
      takeName();
    } else {
      name.push_back(c);
    }
  }
  // The last name has no separator behind it to trigger the call. After a trailing separator the
  // name is empty and adds nothing.
  takeName();
  mapped->trailingSeparator = !rest.empty() && IsPathSeparator(rest.back());
  return Status::Ok();
}

std::string FoldCase(std::string_view name) { return UpperCase(name); }

}  // namespace kinspan
