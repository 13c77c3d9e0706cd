#ifndef KINSPAN_SHELL_INTERRUPT_H_
#define KINSPAN_SHELL_INTERRUPT_H_

#include "host/forwarding_console.h"

namespace kinspan {

// Thrown where the program waits for a key and Ctrl+C comes: the driver
// catches it and ends the program as "Return to System" does. Not a
// std::exception, so that nothing that handles errors takes it for one.
struct ReturnToSystem {};

// The console as the menus, prompts and the search form see it: every
// wait for a key that Ctrl+C answers throws ReturnToSystem, so each of
// them ends the program without a path of its own. A poll hands Ctrl+C
// on as it is: a report that polls takes it, like any key, as the sign to
// stop.
class InterruptibleConsole : public ForwardingConsole {
 public:
  using ForwardingConsole::ForwardingConsole;
  KeyCode WaitKey() override;
};

// Hands every key on and notes whether a poll took Ctrl+C: the key that
// abandons a report in a batch and stops the batch too, where any other
// key abandons only that report.
class InterruptWatch : public ForwardingConsole {
 public:
  using ForwardingConsole::ForwardingConsole;
  KeyCode PollKey() override;
  bool interrupted() const { return interrupted_; }

 private:
  bool interrupted_ = false;
};

}  // namespace kinspan

#endif  // KINSPAN_SHELL_INTERRUPT_H_
