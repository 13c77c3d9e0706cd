/*
 * Compares two screens cell by cell, row by row from 1, and gathers the differing cells and a
 * cursor flag into one update.
 */
#include "host/frame_diff.h"

namespace kinspan {

FrameUpdate DiffFrames(const ScreenBuffer* drawn, const ScreenBuffer& wanted) {
  FrameUpdate update;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = wanted.At(row, column);
      // The null test must come first, as it keeps a missing frame from being dereferenced.
      if (drawn == nullptr || drawn->At(row, column) != cell) {
        update.cells.push_back({row, column, cell});
      }
    }
  }
  update.cursorChanged = drawn == nullptr || drawn->cursor() != wanted.cursor();
  return update;
}

}  // namespace kinspan
