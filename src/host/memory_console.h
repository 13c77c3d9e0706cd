#ifndef KINSPAN_HOST_MEMORY_CONSOLE_H_
#define KINSPAN_HOST_MEMORY_CONSOLE_H_

#include <deque>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "host/screen_buffer.h"

namespace kinspan {

// Thrown when the program waits for a key that the script does not hold,
// so a test fails with a message instead of hanging.
class KeyScriptExhausted : public std::runtime_error {
 public:
  KeyScriptExhausted() : std::runtime_error("the key script ran out while the program waited for a key") {}
};

// A console with no terminal: the screen is a ScreenBuffer and the keyboard
// a scripted queue. Serves the tests and headless runs (an empty script:
// no key is ever waiting).
class MemoryConsole : public BufferedConsole {
 public:
  // Queues keys; a byte string queues one key per byte.
  void PushKey(KeyCode key) { script_.push_back({key, 0}); }
  void PushKeys(std::initializer_list<KeyCode> keys) {
    for (KeyCode key : keys) PushKey(key);
  }
  void PushText(std::string_view text) {
    for (char c : text) PushKey(static_cast<unsigned char>(c));
  }
  // The next key becomes visible to PollKey only after `polls` polls have
  // answered "no key": a key pressed while long work runs.
  void PushKeyAfterPolls(KeyCode key, int polls) { script_.push_back({key, polls}); }
  // A key only a wait takes: long work that polls never sees it, as when
  // the user answers a prompt that comes after the work.
  void PushKeyForWait(KeyCode key) { PushKeyAfterPolls(key, std::numeric_limits<int>::max()); }

  KeyCode PollKey() override;
  KeyCode WaitKey() override;
  void Beep() override { ++beeps_; }
  void Flush() override { flushed_.push_back(screen_); }

  int beeps() const { return beeps_; }
  // How many times the program has polled the keyboard.
  int polls() const { return polls_; }
  // The screen as each Flush found it, in order.
  const std::vector<ScreenBuffer>& flushedScreens() const { return flushed_; }
  // How many times the program waited for a key with the cursor hidden.
  int hiddenCursorWaits() const { return hiddenCursorWaits_; }
  bool scriptEmpty() const { return script_.empty(); }
  std::size_t keysLeft() const { return script_.size(); }

 private:
  struct ScriptedKey {
    KeyCode key;
    int pollsBefore;
  };
  std::deque<ScriptedKey> script_;
  int beeps_ = 0;
  int polls_ = 0;
  std::vector<ScreenBuffer> flushed_;
  int hiddenCursorWaits_ = 0;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_MEMORY_CONSOLE_H_
