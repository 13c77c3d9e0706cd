#ifndef KINSPAN_TESTS_SUPPORT_HOST_FILES_H_
#define KINSPAN_TESTS_SUPPORT_HOST_FILES_H_

#include <string>

namespace kinspan {

// The bytes of a host file, or "" when it cannot be read.
std::string ReadHostFile(const std::string& path);

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_HOST_FILES_H_
