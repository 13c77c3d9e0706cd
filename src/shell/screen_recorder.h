#ifndef KINSPAN_SHELL_SCREEN_RECORDER_H_
#define KINSPAN_SHELL_SCREEN_RECORDER_H_

#include <string>
#include <string_view>

#include "host/forwarding_console.h"
#include "output/scroll_back.h"

namespace kinspan {

// A console that passes everything on to another and keeps, in a
// ScrollBack, each line written in the flow of text: what Write put down
// since the last line end, added when NewLine ends it. A Locate or a Clear
// drops the unfinished line, so text put at a fixed place (the prompt on
// row 25, a message on row 23) is not taken for a line of the report.
class ScreenRecorder : public ForwardingConsole {
 public:
  ScreenRecorder(Console& screen, ScrollBack& back) : ForwardingConsole(screen), back_(back) {}

  void Locate(int row, int column) override;
  void Write(std::string_view cp437) override;
  void NewLine() override;
  void Clear() override;

 private:
  ScrollBack& back_;
  std::string line_;  // written since the last line end, Locate or Clear
};

}  // namespace kinspan

#endif  // KINSPAN_SHELL_SCREEN_RECORDER_H_
