#ifndef KINSPAN_HOST_PRINT_COMMAND_H_
#define KINSPAN_HOST_PRINT_COMMAND_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "host/status.h"

namespace kinspan {

// One print job piped into a command run by /bin/sh. The command's output
// is dropped (a spooler's "request id is ..." would land on the screen);
// the end of its error output is kept for the message when the job fails.
// A command that quits early gives a write error only when the process
// ignores SIGPIPE, as main does; otherwise the signal ends the process.
class PrintCommand {
 public:
  PrintCommand() = default;
  PrintCommand(const PrintCommand&) = delete;
  PrintCommand& operator=(const PrintCommand&) = delete;
  // A job never finished is ended quietly: its input closed, the command
  // waited for.
  ~PrintCommand();

  // Starts `command`; messages name the destination as `shown`.
  Status Start(const std::string& command, const std::string& shown);
  bool running() const { return child_ > 0; }
  // Sends bytes of the job; fails once the command has stopped reading.
  Status Write(std::string_view bytes);
  // Ends the job: waits until the command has read every byte sent or has
  // ended, closes its input and waits for it. Ok only when it exited 0
  // having taken the whole job; else why not, with the last lines of its
  // error output ("lp: Error - No default destination.").
  Status Finish();

 private:
  // Reads what the command has written to its error output so far.
  void DrainErrors();
  // Waits (draining the error output) until the command ends; true when it
  // already had.
  void WaitForExit();
  // Polls until the pipe is empty or the command has ended; the bytes
  // still unread.
  int WaitUntilRead();
  Status Outcome(bool wholeJob) const;

  std::string shown_;
  int input_ = -1;
  int errors_ = -1;
  int child_ = -1;
  int waitStatus_ = 0;
  bool exited_ = false;
  bool stoppedReading_ = false;
  std::string errorTail_;
};

// The last lines of a command's error output as one line for a message:
// at most three, control bytes and surrounding blanks dropped.
std::string LastErrorLines(std::string_view output);

}  // namespace kinspan

#endif  // KINSPAN_HOST_PRINT_COMMAND_H_
