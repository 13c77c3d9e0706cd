/*
 * The overrides read through the wrapped console first, then act on Ctrl+C: one throws, the other
 * records it.
 */
#include "shell/interrupt.h"

namespace kinspan {

KeyCode InterruptibleConsole::WaitKey() {
  KeyCode key = inner().WaitKey();
  if (key == kKeyInterrupt) throw ReturnToSystem{};
  return key;
}

KeyCode InterruptWatch::PollKey() {
  KeyCode key = ForwardingConsole::PollKey();
  if (key == kKeyInterrupt) interrupted_ = true;
  return key;
}

}  // namespace kinspan
