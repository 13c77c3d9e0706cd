#include "host/status.h"

#include <cstring>

namespace kinspan {

Status Status::FromErrno(const std::string& what, int err) {
  return Failure(what + ": " + std::strerror(err));
}

}  // namespace kinspan
