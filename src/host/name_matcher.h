#ifndef KINSPAN_HOST_NAME_MATCHER_H_
#define KINSPAN_HOST_NAME_MATCHER_H_

#include <ctime>
#include <map>
#include <string>
#include <sys/types.h>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/dos_path.h"

namespace kinspan {

// Finds the host entries that DOS names stand for when letter case
// differs (a database copied from a DOS disk has lower-case names, the
// program asks for capitals), without reading a directory per lookup.
// What a directory holds is kept and checked against its modification
// time; the changes this process makes are applied to what is kept (see
// BeforeChange), so that only a change by someone else reads it again.
// A whole path once matched is remembered too.
//
// A listing read within the timestamp granularity of the directory's last
// change by someone else is read again on the next lookup, as that time
// would not show a change soon after. What can go unseen is a change by
// someone else within the same timestamp tick as this process's own
// latest change to that directory: the time cannot tell the two apart.
class NameMatcher {
 public:
  // The host path of `path`: each component as given where such an entry
  // exists, else an entry whose name differs only in letter case. From the
  // first component without a match on, the names stay as given (a new
  // entry gets its name as given). *found tells whether all matched.
  std::string Match(const MappedPath& path, bool* found);

  // What Match found earlier for the spelling `given` (a MappedPath's
  // Join()), or nullptr; the caller checks that it still exists.
  const std::string* Remembered(const std::string& given) const;
  void Forget(const std::string& given);

  // The state of a directory before this process changes its entries.
  struct Stamp {
    bool known = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
  };
  // Call BeforeChange(directory), make the change, then AfterChange with
  // the names the change added to and removed from the directory (empty
  // when it failed). The kept listing follows the change when nobody else
  // changed the directory since it was read.
  static Stamp BeforeChange(const std::string& directory);
  void AfterChange(const Stamp& before, const std::string& directory,
                   const std::vector<std::string>& added, const std::vector<std::string>& removed);

  // How many times a directory has been read, for tests and benchmarks.
  int scans() const { return scans_; }

 private:
  struct Listing {
    bool valid = false;
    timespec modified{};  // the directory's time that `names` stands for
    // Whether a change by someone else after the listing was read would
    // show as another time.
    bool trusted = false;
    // The time this process's own latest change left on the directory.
    bool changedHere = false;
    timespec changedHereAt{};
    // Folded name -> the names that fold to it, smallest first.
    std::unordered_map<std::string, std::vector<std::string>> names;
  };
  using DirectoryKey = std::pair<dev_t, ino_t>;

  // The entry of `directory` whose name differs from `name` only in letter
  // case, or "" when there is none.
  std::string FindIgnoringCase(const std::string& directory, const std::string& name);
  Listing& ListingOf(const DirectoryKey& key);
  void Scan(const std::string& directory, const timespec& modified, Listing* listing);
  static void Add(Listing* listing, const std::string& name);
  static void Drop(Listing* listing, const std::string& name);

  std::map<DirectoryKey, Listing> listings_;
  std::unordered_map<std::string, std::string> matchedPaths_;
  int scans_ = 0;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_NAME_MATCHER_H_
