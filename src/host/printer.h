#ifndef KINSPAN_HOST_PRINTER_H_
#define KINSPAN_HOST_PRINTER_H_

#include <string>
#include <string_view>
#include <vector>

#include "host/status.h"

namespace kinspan {

// The line printer: raw bytes, no translation. One report is one job,
// from Open to Close.
class Printer {
 public:
  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
  virtual ~Printer() = default;
  virtual Status Open() = 0;
  virtual Status Write(std::string_view bytes) = 0;
  virtual Status Close() = 0;
};

// Keeps each job's bytes, for tests.
class MemoryPrinter : public Printer {
 public:
  Status Open() override {
    jobs_.emplace_back();
    open_ = true;
    return Status::Ok();
  }
  Status Write(std::string_view bytes) override {
    if (!open_) (void)Open();  // opening memory cannot fail
    jobs_.back().append(bytes);
    return Status::Ok();
  }
  Status Close() override {
    open_ = false;
    return Status::Ok();
  }
  const std::vector<std::string>& jobs() const { return jobs_; }
  bool open() const { return open_; }

 private:
  std::vector<std::string> jobs_;
  bool open_ = false;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_PRINTER_H_
