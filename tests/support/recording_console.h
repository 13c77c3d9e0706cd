#ifndef KINSPAN_TESTS_SUPPORT_RECORDING_CONSOLE_H_
#define KINSPAN_TESTS_SUPPORT_RECORDING_CONSOLE_H_

#include <vector>

#include "host/memory_console.h"

namespace kinspan {

// A scripted console that keeps a copy of the screen each time the program
// waits for a key: what the user saw at each step.
class RecordingConsole : public MemoryConsole {
 public:
  KeyCode WaitKey() override {
    waits_.push_back(screen());
    return MemoryConsole::WaitKey();
  }
  // The screens at each wait, oldest first.
  const std::vector<ScreenBuffer>& waits() const { return waits_; }

 private:
  std::vector<ScreenBuffer> waits_;
};

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_RECORDING_CONSOLE_H_
