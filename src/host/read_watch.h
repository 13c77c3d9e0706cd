#ifndef KINSPAN_HOST_READ_WATCH_H_
#define KINSPAN_HOST_READ_WATCH_H_

#include <string>

#include "host/forwarding_file_system.h"

namespace kinspan {

// Passes every operation on, and keeps the first ReadAt that failed or
// gave fewer bytes than asked for: where a reader of fixed-size records
// met a file cut short or a link past the end, which the readers
// themselves answer with an empty record. For one thread.
class ReadWatch : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

  Status ReadAt(const std::string& path, std::uint64_t offset, std::size_t length,
                std::string* bytes) override;

  // That read, as "PATH: what happened"; Ok while every read was whole.
  const Status& firstShortRead() const { return firstShortRead_; }

 private:
  Status firstShortRead_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_READ_WATCH_H_
