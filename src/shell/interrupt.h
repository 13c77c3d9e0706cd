#ifndef KINSPAN_SHELL_INTERRUPT_H_
#define KINSPAN_SHELL_INTERRUPT_H_

#include "host/console.h"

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
class InterruptibleConsole : public Console {
 public:
  explicit InterruptibleConsole(Console& inner) : inner_(inner) {}

  void Locate(int row, int column) override { inner_.Locate(row, column); }
  int CursorRow() const override { return inner_.CursorRow(); }
  int CursorColumn() const override { return inner_.CursorColumn(); }
  void SetColours(int foreground, int background) override {
    inner_.SetColours(foreground, background);
  }
  int Foreground() const override { return inner_.Foreground(); }
  int Background() const override { return inner_.Background(); }
  void Write(std::string_view cp437) override { inner_.Write(cp437); }
  void NewLine() override { inner_.NewLine(); }
  void Clear() override { inner_.Clear(); }
  void SetCursorVisible(bool visible) override { inner_.SetCursorVisible(visible); }
  bool CursorVisible() const override { return inner_.CursorVisible(); }
  void SetCursorShape(int startLine, int endLine) override {
    inner_.SetCursorShape(startLine, endLine);
  }
  void Beep() override { inner_.Beep(); }
  void Flush() override { inner_.Flush(); }
  KeyCode PollKey() override { return inner_.PollKey(); }
  KeyCode WaitKey() override;

 private:
  Console& inner_;
};

}  // namespace kinspan

#endif  // KINSPAN_SHELL_INTERRUPT_H_
