#ifndef KINSPAN_HOST_NULL_CONSOLE_H_
#define KINSPAN_HOST_NULL_CONSOLE_H_

#include <string_view>

#include "host/console.h"
#include "host/key_codes.h"

namespace kinspan {

// No terminal: nothing is drawn, no key is ever waiting, and a wait for a
// key (after a message) is answered at once with Enter.
class NullConsole : public Console {
 public:
  void Locate(int row, int column) override {
    row_ = row;
    column_ = column;
  }
  int CursorRow() const override { return row_; }
  int CursorColumn() const override { return column_; }
  void SetColours(int foreground, int background) override {
    foreground_ = foreground;
    background_ = background;
  }
  int Foreground() const override { return foreground_; }
  int Background() const override { return background_; }
  void Write(std::string_view) override {}
  void NewLine() override {}
  void Clear() override {}
  void SetCursorVisible(bool) override {}
  void SetCursorShape(int, int) override {}
  void Beep() override {}
  KeyCode PollKey() override { return kNoKey; }
  KeyCode WaitKey() override { return kKeyEnter; }

 private:
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
};

}  // namespace kinspan

#endif  // KINSPAN_HOST_NULL_CONSOLE_H_
