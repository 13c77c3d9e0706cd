#ifndef KINSPAN_HOST_NAME_MATCHER_H_
#define KINSPAN_HOST_NAME_MATCHER_H_

#include <ctime>
#include <string>
#include <sys/types.h>
#include <unordered_map>

#include "host/dos_path.h"

namespace kinspan {

// Finds the host entries that DOS names stand for when letter case
// differs (a database copied from a DOS disk has lower-case names, the
// program asks for capitals), without scanning a directory per lookup:
// what a directory holds is remembered and checked against its
// modification time, and a whole path once matched is remembered too.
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

  // How many times a directory has been read, for tests and benchmarks.
  int scans() const { return scans_; }

 private:
  struct Listing {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    // A listing read within the file system's timestamp granularity of
    // the directory's last change may miss a change that left the time
    // alone; such a listing is read again on the next lookup.
    bool trusted = false;
    std::unordered_map<std::string, std::string> byFoldedName;
  };

  // The entry of `directory` whose name differs from `name` only in letter
  // case, or "" when there is none.
  std::string FindIgnoringCase(const std::string& directory, const std::string& name);
  void Scan(const std::string& directory, Listing* listing);

  std::unordered_map<std::string, Listing> listings_;
  std::unordered_map<std::string, std::string> matchedPaths_;
  int scans_ = 0;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_NAME_MATCHER_H_
