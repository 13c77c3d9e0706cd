#ifndef KINSPAN_HOST_FRAME_DIFF_H_
#define KINSPAN_HOST_FRAME_DIFF_H_

#include <vector>

#include "host/screen_buffer.h"

namespace kinspan {

struct CellChange {
  int row;
  int column;
  Cell cell;
  bool operator==(const CellChange&) const = default;
};

// What a terminal must be sent to show a new frame, row by row.
struct FrameUpdate {
  std::vector<CellChange> cells;
  bool cursorChanged = false;
  bool empty() const { return cells.empty() && !cursorChanged; }
};

// The cells (and whether the cursor) differ between the frame last drawn
// and the one wanted; with no frame drawn (a fresh or spoilt terminal)
// every cell.
FrameUpdate DiffFrames(const ScreenBuffer* drawn, const ScreenBuffer& wanted);

}  // namespace kinspan

#endif  // KINSPAN_HOST_FRAME_DIFF_H_
