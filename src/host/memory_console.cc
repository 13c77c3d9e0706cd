/*
 * Plays a queue of scripted keys as the keyboard: a poll respects the delay set on the front key,
 * while a wait takes that key at once.
 */
#include "host/memory_console.h"

namespace kinspan {

KeyCode MemoryConsole::PollKey() {
  ++polls_;
  if (script_.empty()) return kNoKey;
  ScriptedKey& next = script_.front();
  // With a delay of 2, two polls answer no key and the third takes it; keys behind it do not count
  // down meanwhile.
  if (next.pollsBefore > 0) {
    --next.pollsBefore;
    return kNoKey;
  }
  KeyCode key = next.key;
  script_.pop_front();
  return key;
}

KeyCode MemoryConsole::WaitKey() {
  if (!screen_.cursor().visible) ++hiddenCursorWaits_;
  if (script_.empty()) throw KeyScriptExhausted();
  KeyCode key = script_.front().key;
  script_.pop_front();
  return key;
}

}  // namespace kinspan
