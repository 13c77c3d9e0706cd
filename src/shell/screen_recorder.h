#ifndef KINSPAN_SHELL_SCREEN_RECORDER_H_
#define KINSPAN_SHELL_SCREEN_RECORDER_H_

#include <string>
#include <string_view>

#include "host/console.h"
#include "output/scroll_back.h"

namespace kinspan {

// A console that passes everything on to another and keeps, in a
// ScrollBack, each line written in the flow of text: what Write put down
// since the last line end, added when NewLine ends it. A Locate or a Clear
// drops the unfinished line, so text put at a fixed place (the prompt on
// row 25, a message on row 23) is not taken for a line of the report.
class ScreenRecorder : public Console {
 public:
  ScreenRecorder(Console& screen, ScrollBack& back) : screen_(screen), back_(back) {}

  void Locate(int row, int column) override;
  int CursorRow() const override { return screen_.CursorRow(); }
  int CursorColumn() const override { return screen_.CursorColumn(); }
  void SetColours(int foreground, int background) override {
    screen_.SetColours(foreground, background);
  }
  int Foreground() const override { return screen_.Foreground(); }
  int Background() const override { return screen_.Background(); }
  void Write(std::string_view cp437) override;
  void NewLine() override;
  void Clear() override;
  void SetCursorVisible(bool visible) override { screen_.SetCursorVisible(visible); }
  bool CursorVisible() const override { return screen_.CursorVisible(); }
  void SetCursorShape(int startLine, int endLine) override {
    screen_.SetCursorShape(startLine, endLine);
  }
  void Beep() override { screen_.Beep(); }
  void Flush() override { screen_.Flush(); }
  bool SaveScreen(ScreenBuffer* saved) const override { return screen_.SaveScreen(saved); }
  void RestoreScreen(const ScreenBuffer& saved) override { screen_.RestoreScreen(saved); }
  KeyCode PollKey() override { return screen_.PollKey(); }
  KeyCode WaitKey() override { return screen_.WaitKey(); }

 private:
  Console& screen_;
  ScrollBack& back_;
  std::string line_;  // written since the last line end, Locate or Clear
};

}  // namespace kinspan

#endif  // KINSPAN_SHELL_SCREEN_RECORDER_H_
