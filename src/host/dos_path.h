#ifndef KINSPAN_HOST_DOS_PATH_H_
#define KINSPAN_HOST_DOS_PATH_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace kinspan {

// Where DOS paths land on the host: the directory behind each drive letter
// and the working directory that relative paths start from. C: is the
// current drive.
struct DriveMap {
  std::map<char, std::string> drives;  // upper-case letter -> host directory
  std::string workingDirectory = ".";
  std::string home;  // where "~" leads; empty when there is none

  // KINSPAN_DRIVE_<LETTER> for each letter, looked up with `lookup` (getenv
  // by default); C: is "/" when it is unset or empty. The home directory
  // is $HOME.
  static DriveMap FromEnvironment(
      const std::function<const char*(const char*)>& lookup = nullptr);
};

// A DOS path laid onto the host directories before letter case is looked
// at: the components below `base` are the path's own names ("." dropped,
// ".." taken back), in UTF-8.
struct MappedPath {
  std::string base;  // an existing host directory, used as it is
  std::vector<std::string> components;
  bool trailingSeparator = false;

  // base/components...; `components` may be another spelling of them.
  std::string Join(const std::vector<std::string>& names) const;
  std::string Join() const { return Join(components); }
};

// `\` and `/` both separate; "X:" picks the drive (and starts from its
// root, as no drive but C: has a current directory here), a leading
// separator without a drive means the root of C:, a leading "~" alone or
// before a separator the home directory, as a shell would read it (here,
// since every typed directory and name reaches the host through this one
// place); anything else is relative to the working directory. A drive
// letter with no directory behind it, a "~" without a home directory and
// a name holding a NUL byte fail. Names that are not UTF-8 are taken as
// code page 437 (typed at the keyboard) and converted.
Status MapDosPath(const std::string& dosPath, const DriveMap& drives, MappedPath* mapped);

// The name with the letters a to z made capitals: two names are the same
// to DOS when these agree.
std::string FoldCase(std::string_view name);

}  // namespace kinspan

#endif  // KINSPAN_HOST_DOS_PATH_H_
