#ifndef KINSPAN_HOST_SIGNAL_CLEANUP_H_
#define KINSPAN_HOST_SIGNAL_CLEANUP_H_

#include <string>

#include "host/file_system.h"

namespace kinspan {

// Files and directories that a signal from outside (SIGINT, SIGTERM,
// SIGHUP, SIGQUIT) must not leave behind. While any is registered, a
// handler for those signals removes them (files first, then the empty
// directories) and then lets the signal take its course: through the
// handler that was there before (the terminal's restoration), else its
// default action. The paths are host paths, copied into fixed storage so
// that the handler makes only async-signal-safe calls.
class SignalCleanup : public SignalRemoval {
 public:
  // Registers the path; a path too long or one past the few slots there
  // are is not registered (it is a work file left until the next run).
  SignalCleanup(const std::string& hostPath, bool directory);
  ~SignalCleanup() override;
  SignalCleanup(const SignalCleanup&) = delete;
  SignalCleanup& operator=(const SignalCleanup&) = delete;

  bool registered() const { return slot_ >= 0; }

 private:
  int slot_ = -1;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_SIGNAL_CLEANUP_H_
