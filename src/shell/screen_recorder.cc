/*
 * Gathers written text in line_ and hands it to the ScrollBack at each line end, while the four
 * overrides still forward their call unchanged.
 */
#include "shell/screen_recorder.h"

namespace kinspan {

void ScreenRecorder::Locate(int row, int column) {
  line_.clear();
  ForwardingConsole::Locate(row, column);
}

void ScreenRecorder::Write(std::string_view cp437) {
  line_.append(cp437);
  ForwardingConsole::Write(cp437);
}

void ScreenRecorder::NewLine() {
  // An empty line_ is added too, so blank lines keep their place.
  back_.AddLine(line_);
  line_.clear();
  ForwardingConsole::NewLine();
}

void ScreenRecorder::Clear() {
  line_.clear();
  ForwardingConsole::Clear();
}

}  // namespace kinspan
