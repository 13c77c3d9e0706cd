#include "host/name_matcher.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace kinspan {

namespace {

// Coarse enough for FAT's two-second times; finer file systems only pay
// an extra read of a directory that someone else changed in the last two
// seconds.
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

NameMatcher::Listing& NameMatcher::ListingOf(const DirectoryKey& key) {
  if (listings_.size() >= kMaxListings && !listings_.count(key)) listings_.clear();
  return listings_[key];
}

std::string NameMatcher::FindIgnoringCase(const std::string& directory, const std::string& name) {
  struct stat st;
  if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "";
  Listing& listing = ListingOf({st.st_dev, st.st_ino});
  const timespec& modified = ModificationTime(st);
  if (!listing.valid || !listing.trusted || !SameTime(listing.modified, modified)) {
    Scan(directory, modified, &listing);
  }
  auto it = listing.names.find(FoldCase(name));
  return it == listing.names.end() ? "" : it->second.front();
}

void NameMatcher::Scan(const std::string& directory, const timespec& modified, Listing* listing) {
  listing->names.clear();
  listing->modified = modified;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // The time is read before the scan starts; a change during the scan then
  // shows as a newer time than the one kept. A time that this process's
  // own change left is trusted however recent.
  listing->trusted = now.tv_sec - modified.tv_sec >= kTimestampGranularitySeconds ||
                     (listing->changedHere && SameTime(listing->changedHereAt, modified));
  DIR* dir = opendir(directory.c_str());
  listing->valid = dir != nullptr;
  if (dir == nullptr) return;
  ++scans_;
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") Add(listing, name);
  }
  closedir(dir);
}

// Of names that differ only in case, the smallest is found, whatever
// order the directory keeps them in.
void NameMatcher::Add(Listing* listing, const std::string& name) {
  std::vector<std::string>& names = listing->names[FoldCase(name)];
  auto at = std::lower_bound(names.begin(), names.end(), name);
  if (at == names.end() || *at != name) names.insert(at, name);
}

void NameMatcher::Drop(Listing* listing, const std::string& name) {
  auto it = listing->names.find(FoldCase(name));
  if (it == listing->names.end()) return;
  std::vector<std::string>& names = it->second;
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  if (names.empty()) listing->names.erase(it);
}

NameMatcher::Stamp NameMatcher::BeforeChange(const std::string& directory) {
  Stamp stamp;
  struct stat st;
  if (stat(directory.c_str(), &st) != 0) return stamp;
  stamp.known = true;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.modified = ModificationTime(st);
  return stamp;
}

void NameMatcher::AfterChange(const Stamp& before, const std::string& directory,
                              const std::vector<std::string>& added,
                              const std::vector<std::string>& removed) {
  if (added.empty() && removed.empty()) return;  // a failed change: the time tells the rest
  struct stat st;
  if (stat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    if (before.known) listings_.erase({before.device, before.inode});
    return;
  }
  Listing& listing = ListingOf({st.st_dev, st.st_ino});
  const bool followed = listing.valid && before.known && before.device == st.st_dev &&
                        before.inode == st.st_ino && SameTime(listing.modified, before.modified);
  listing.changedHere = true;
  listing.changedHereAt = ModificationTime(st);
  if (!followed) {
    // Changed by someone else since it was read, or never read.
    listing.valid = false;
    return;
  }
  for (const std::string& name : removed) Drop(&listing, name);
  for (const std::string& name : added) Add(&listing, name);
  listing.modified = ModificationTime(st);
}

}  // namespace kinspan
