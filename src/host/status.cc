/*
 * Turns an errno value into a Status with readable text, setting ENOENT apart.
 */
#include "host/status.h"

#include <cerrno>
#include <cstring>

namespace kinspan {

Status Status::FromErrno(const std::string& what, int err) {
  std::string message = what + ": " + std::strerror(err);
  return err == ENOENT ? NotFound(std::move(message)) : Failure(std::move(message));
}

}  // namespace kinspan
