#ifndef KINSPAN_HOST_REAL_PRINTER_H_
#define KINSPAN_HOST_REAL_PRINTER_H_

#include <string>

#include "host/printer.h"

namespace kinspan {

// The default when KINSPAN_PRINTER is unset: the system's print spooler,
// given the bytes untouched.
inline constexpr char kDefaultPrinter[] = "|lp -o raw";

// The printer named by a destination text: "|command" pipes each job into
// the command (run by /bin/sh), anything else is a device or file path that
// each job is appended to. A command that quits early gives a write error
// only when the process ignores SIGPIPE, as main does; otherwise the
// signal ends the process.
class RealPrinter : public Printer {
 public:
  explicit RealPrinter(std::string destination);
  ~RealPrinter() override;
  RealPrinter(const RealPrinter&) = delete;
  RealPrinter& operator=(const RealPrinter&) = delete;

  Status Open() override;
  Status Write(std::string_view bytes) override;
  Status Close() override;

 private:
  bool IsCommand() const { return !destination_.empty() && destination_[0] == '|'; }
  Status StartCommand();
  // Waits for the command and says how it ended; Ok when it succeeded.
  Status CommandEnded();

  std::string destination_;
  int fd_ = -1;
  int child_ = -1;  // pid of the command, for a pipe
  Status failure_;  // the first write error of the job
};

// KINSPAN_PRINTER, or the default.
std::string PrinterFromEnvironment();

}  // namespace kinspan

#endif  // KINSPAN_HOST_REAL_PRINTER_H_
