/*
 * Forwards each ReadAt and notes the first that failed or came back short, leaving the caller's
 * result as it was.
 */
#include "host/read_watch.h"

namespace kinspan {

Status ReadWatch::ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                         std::string* bytes) {
  Status status = ForwardingFileSystem::ReadAt(path, offset, length, bytes);
  // Ok here means that nothing is noted yet; once set, later reads leave it alone.
  if (firstShortRead_.ok()) {
    if (!status.ok()) {
      firstShortRead_ = status;
    } else if (bytes->size() < length) {
      firstShortRead_ = Status::Failure(path + ": " + std::to_string(bytes->size()) + " of " +
                                        std::to_string(length) + " bytes at byte " +
                                        std::to_string(offset) + ", the rest past its end");
    }
  }
  return status;
}

}  // namespace kinspan
