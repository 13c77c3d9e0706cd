#ifndef KINSPAN_HOST_RESULT_H_
#define KINSPAN_HOST_RESULT_H_

#include <optional>
#include <utility>

#include "host/status.h"

namespace kinspan {

// A value, or the reason there is none. Built from a value it holds that
// value; built from a Status it holds no value, and an Ok status then
// becomes a failure, so ok() always means that value() is there. Both
// constructors are implicit, so a function returns either as it is.
template <typename T>
class [[nodiscard]] Result {
 public:
  Result(T value) : value_(std::move(value)) {}
  Result(Status failure)
      : status_(failure.ok() ? Status::Failure("no value") : std::move(failure)) {}

  bool ok() const { return value_.has_value(); }
  const Status& status() const { return status_; }
  // Only when ok().
  const T& value() const { return *value_; }
  T value_or(T fallback) const { return ok() ? *value_ : std::move(fallback); }

 private:
  Status status_;
  std::optional<T> value_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_RESULT_H_
