#include "shell/interrupt.h"

namespace kinspan {

KeyCode InterruptibleConsole::WaitKey() {
  KeyCode key = inner().WaitKey();
  if (key == kKeyInterrupt) throw ReturnToSystem{};
  return key;
}

}  // namespace kinspan
