#ifndef KINSPAN_HOST_FORWARDING_CONSOLE_H_
#define KINSPAN_HOST_FORWARDING_CONSOLE_H_

#include "host/console.h"

namespace kinspan {

// A console that hands every call on to another, for a console that
// changes only a few of them. Every member of Console is forwarded, the
// optional ones too, so a wrapped console loses nothing it can do.
class ForwardingConsole : public Console {
 public:
  explicit ForwardingConsole(Console& inner) : inner_(inner) {}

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
  void SetShortScreenLastRow(int row) override { inner_.SetShortScreenLastRow(row); }
  void SetCursorVisible(bool visible) override { inner_.SetCursorVisible(visible); }
  bool CursorVisible() const override { return inner_.CursorVisible(); }
  void SetCursorShape(int startLine, int endLine) override {
    inner_.SetCursorShape(startLine, endLine);
  }
  void Beep() override { inner_.Beep(); }
  void Flush() override { inner_.Flush(); }
  bool SaveScreen(ScreenBuffer* saved) const override { return inner_.SaveScreen(saved); }
  void RestoreScreen(const ScreenBuffer& saved) override { inner_.RestoreScreen(saved); }
  KeyCode PollKey() override { return inner_.PollKey(); }
  KeyCode WaitKey() override { return inner_.WaitKey(); }

 protected:
  Console& inner() { return inner_; }

 private:
  Console& inner_;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_FORWARDING_CONSOLE_H_
