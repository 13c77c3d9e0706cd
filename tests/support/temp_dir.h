#ifndef KINSPAN_TESTS_SUPPORT_TEMP_DIR_H_
#define KINSPAN_TESTS_SUPPORT_TEMP_DIR_H_

#include <string>

namespace kinspan {

// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The host path, without a trailing separator.
  const std::string& path() const { return path_; }
  // The host path with a trailing "/", ready to have a file name appended.
  std::string prefix() const { return path_ + "/"; }

 private:
  std::string path_;
};

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_TEMP_DIR_H_
