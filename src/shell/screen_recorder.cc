#include "shell/screen_recorder.h"

namespace kinspan {

void ScreenRecorder::Locate(int row, int column) {
  line_.clear();
  screen_.Locate(row, column);
}

void ScreenRecorder::Write(std::string_view cp437) {
  line_.append(cp437);
  screen_.Write(cp437);
}

void ScreenRecorder::NewLine() {
  back_.AddLine(line_);
  line_.clear();
  screen_.NewLine();
}

void ScreenRecorder::Clear() {
  line_.clear();
  screen_.Clear();
}

}  // namespace kinspan
