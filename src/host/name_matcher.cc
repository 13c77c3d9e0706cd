#include "host/name_matcher.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace kinspan {

namespace {

// Coarse enough for FAT's two-second times; finer file systems only pay
// an extra read of a directory that changed in the last two seconds.
constexpr std::time_t kTimestampGranularitySeconds = 2;

// Bounds on what is remembered; a long run that visits many directories
// simply starts afresh.
constexpr std::size_t kMaxListings = 256;
constexpr std::size_t kMaxMatchedPaths = 4096;

std::string Child(const std::string& directory, const std::string& name) {
  if (directory == ".") return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

#if defined(__APPLE__)
const timespec& ModificationTime(const struct stat& st) { return st.st_mtimespec; }
#else
const timespec& ModificationTime(const struct stat& st) { return st.st_mtim; }
#endif

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

}  // namespace

std::string NameMatcher::Match(const MappedPath& path, bool* found) {
  *found = true;
  std::vector<std::string> names;
  std::string directory = path.base;
  for (const std::string& name : path.components) {
    std::string hostName = name;
    if (*found && name != "..") {
      struct stat st;
      if (lstat(Child(directory, name).c_str(), &st) != 0) {
        std::string match = errno == ENOENT ? FindIgnoringCase(directory, name) : "";
        if (match.empty()) {
          *found = false;
        } else {
          hostName = match;
        }
      }
    }
    names.push_back(hostName);
    directory = Child(directory, hostName);
  }
  std::string matched = path.Join(names);
  if (*found && names != path.components) {
    if (matchedPaths_.size() >= kMaxMatchedPaths) matchedPaths_.clear();
    matchedPaths_[path.Join()] = matched;
  }
  return matched;
}

const std::string* NameMatcher::Remembered(const std::string& given) const {
  auto it = matchedPaths_.find(given);
  return it == matchedPaths_.end() ? nullptr : &it->second;
}

void NameMatcher::Forget(const std::string& given) { matchedPaths_.erase(given); }

std::string NameMatcher::FindIgnoringCase(const std::string& directory, const std::string& name) {
  struct stat st;
  if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  if (listings_.size() >= kMaxListings && !listings_.count(directory)) listings_.clear();
  Listing& listing = listings_[directory];
  bool current = listing.trusted && listing.device == st.st_dev && listing.inode == st.st_ino &&
                 SameTime(listing.modified, ModificationTime(st));
  if (!current) {
    listing.device = st.st_dev;
    listing.inode = st.st_ino;
    listing.modified = ModificationTime(st);
    Scan(directory, &listing);
  }
  auto it = listing.byFoldedName.find(FoldCase(name));
  return it == listing.byFoldedName.end() ? "" : it->second;
}

void NameMatcher::Scan(const std::string& directory, Listing* listing) {
  listing->byFoldedName.clear();
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Read before the scan starts; a change during the scan then shows as a
  // newer time than the one kept.
  listing->trusted = now.tv_sec - listing->modified.tv_sec >= kTimestampGranularitySeconds;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) {
    listing->trusted = false;
    return;
  }
  ++scans_;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Of names that differ only in case, the smallest wins, whatever
    // order the directory keeps them in.
    auto [it, inserted] = listing->byFoldedName.emplace(FoldCase(name), name);
    if (!inserted && name < it->second) it->second = name;
  }
  closedir(dir);
}

}  // namespace kinspan
