/*
 * Answers whether a file or a directory of a given name exists, as -1 or 0. DirectoryExists
 * settles drive roots with a single Stat; other names, and those FileExists is asked about, go to
 * SearchEntries. That trims and splits the name, then uses Stat for a plain last component, or
 * lists the parent and tries MatchesNamePattern on its entries when there is a wildcard. Both
 * probes turn an exception into 0.
 */
#include "store/probes.h"

#include <string>
#include <vector>

#include "text/ascii.h"
#include "text/paths.h"

namespace kinspan {

namespace {

constexpr std::int16_t kYes = -1;
constexpr std::int16_t kNo = 0;

bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool GlobMatches(std::string_view pattern, std::string_view name) {
  // Iterative matching with one backtrack point for the last *: linear in
  // practice, never exponential.
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = std::string_view::npos;
  std::size_t resumeAt = 0;
  while (n < name.size()) {
    // The star is tested before the literal comparison because a name may itself hold one: "*X"
    // against "*AX" must not use up its star on the first character. Here the star first takes
    // nothing, then X fails on "*" and "A", each failure giving the star one more character, until
    // X meets X.
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      resumeAt = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiUpper(pattern[p]) == AsciiUpper(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      n = ++resumeAt;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

enum class Wanted { File, Directory };

bool Qualifies(bool isDirectory, Wanted wanted) {
  return isDirectory == (wanted == Wanted::Directory);
}

// The search both probes share: the entries that match the name, files
// only or directories only.
std::int16_t SearchEntries(FileSystem& files, std::string_view path, Wanted wanted) {
  std::string name(path);
  while (!name.empty() && name.back() == '\0') name.pop_back();
  // Runs after the NULs are gone, so a backslash in front of them is dropped too. Just one goes: a
  // name ending in two keeps the other, its last component is then empty and the answer is no.
  if (EndsWithSeparator(name)) name.pop_back();

  std::size_t split = name.find_last_of("\\/");
  // A drive without a separator splits after the colon: "C:ROOTFILE.TXT" gives parent "C:" and
  // last component "ROOTFILE.TXT".
  if (split == std::string::npos && name.size() >= 2 && name[1] == ':') split = 1;
  const std::string parent = split == std::string::npos ? "." : name.substr(0, split + 1);
  const std::string last = split == std::string::npos ? name : name.substr(split + 1);
  if (last.empty()) return kNo;

  if (!HasWildcard(last)) {
    EntryKind kind = files.Stat(name);
    if (kind == EntryKind::None) return kNo;
    return Qualifies(kind == EntryKind::Directory, wanted) ? kYes : kNo;
  }
  std::vector<DirectoryEntry> entries;
  if (!files.ListDirectory(parent, &entries).ok()) return kNo;
  for (const DirectoryEntry& entry : entries) {
    if (Qualifies(entry.isDirectory, wanted) && MatchesNamePattern(last, entry.name)) return kYes;
  }
  return kNo;
}

std::int16_t DriveRootExists(FileSystem& files, const std::string& root) {
  return files.Stat(root) == EntryKind::Directory ? kYes : kNo;
}

}  // namespace

bool MatchesNamePattern(std::string_view pattern, std::string_view name) {
  if (GlobMatches(pattern, name)) return true;
  // DOS reads NAME.* as "NAME with any extension or none".
  return pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
         name.find('.') == std::string_view::npos &&
         GlobMatches(pattern.substr(0, pattern.size() - 2), name);
}

std::int16_t DirectoryExists(FileSystem& files, std::string_view path) {
  try {
    if (path.empty()) return kNo;
    if (path.size() == 1 && IsPathSeparator(path[0])) return DriveRootExists(files, "\\");
    if (path.size() == 3 && path[1] == ':') {
      // Only the drive is examined: C:\, c:\ and C:X all ask about drive C.
      return DriveRootExists(files, std::string{AsciiUpper(path[0]), ':', '\\'});
    }
    return SearchEntries(files, path, Wanted::Directory);
  } catch (...) {
    return kNo;
  }
}

std::int16_t FileExists(FileSystem& files, std::string_view path) {
  try {
    if (path.empty()) return kNo;
    return SearchEntries(files, path, Wanted::File);
  } catch (...) {
    return kNo;
  }
}

}  // namespace kinspan
