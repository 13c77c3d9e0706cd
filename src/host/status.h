#ifndef KINSPAN_HOST_STATUS_H_
#define KINSPAN_HOST_STATUS_H_

#include <string>
#include <utility>

namespace kinspan {

// What kind of failure a Status holds, for callers that act on it rather
// than only show it.
enum class StatusCode {
  kOk,
  kFailure,   // any failure without a code of its own
  kNotFound,  // the path names nothing (ENOENT)
};

// The outcome of a host operation that can fail: empty on success, else a
// one-line reason ("PRINT.DAT: No space left on device") for the caller to
// show as it sees fit, and its code.
class [[nodiscard]] Status {
 public:
  Status() = default;  // Ok
  static Status Ok() { return Status(); }
  static Status Failure(std::string message) {
    return Status(StatusCode::kFailure, std::move(message));
  }
  static Status NotFound(std::string message) {
    return Status(StatusCode::kNotFound, std::move(message));
  }
  // "path: strerror(err)"; ENOENT gives kNotFound.
  static Status FromErrno(const std::string& what, int err);

  bool ok() const { return code_ == StatusCode::kOk; }
  explicit operator bool() const { return ok(); }
  StatusCode code() const { return code_; }
  bool IsNotFound() const { return code_ == StatusCode::kNotFound; }
  const std::string& message() const { return message_; }

 private:
  Status(StatusCode code, std::string message)
      : code_(code), message_(message.empty() ? "unknown error" : std::move(message)) {}

  StatusCode code_ = StatusCode::kOk;
  std::string message_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_STATUS_H_
