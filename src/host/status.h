#ifndef KINSPAN_HOST_STATUS_H_
#define KINSPAN_HOST_STATUS_H_

#include <string>
#include <utility>

namespace kinspan {

// The outcome of a host operation that can fail: empty on success, else a
// one-line reason ("PRINT.DAT: No space left on device") for the caller to
// show as it sees fit.
class [[nodiscard]] Status {
 public:
  static Status Ok() { return Status(); }
  static Status Failure(std::string message) {
    Status status;
    status.message_ = message.empty() ? "unknown error" : std::move(message);
    return status;
  }
  // "path: strerror(err)".
  static Status FromErrno(const std::string& what, int err);

  bool ok() const { return message_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_STATUS_H_
