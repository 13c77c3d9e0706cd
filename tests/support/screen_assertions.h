#ifndef KINSPAN_TESTS_SUPPORT_SCREEN_ASSERTIONS_H_
#define KINSPAN_TESTS_SUPPORT_SCREEN_ASSERTIONS_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/screen_buffer.h"

namespace kinspan {

// The screen as 25 numbered lines with box and shade glyphs shown as
// Unicode, for failure messages.
std::string ScreenDump(const ScreenBuffer& screen);

// The row, trailing blanks removed, is `expected`.
::testing::AssertionResult RowIs(const ScreenBuffer& screen, int row, std::string_view expected);

// `expected` stands at row, column.
::testing::AssertionResult TextIs(const ScreenBuffer& screen, int row, int column,
                                  std::string_view expected);

// Every cell of the `length` cells from row, column has these colours.
::testing::AssertionResult ColoursAre(const ScreenBuffer& screen, int row, int column, int length,
                                      int foreground, int background);

// A frame of the given CP437 glyphs spans rows top to bottom and columns
// left to right: its corners and verticals, and some of each horizontal
// edge (a title or footer covers the rest).
struct FrameGlyphSet {
  char topLeft;
  char topRight;
  char bottomLeft;
  char bottomRight;
  char vertical;
  char horizontal;
};
inline constexpr FrameGlyphSet kDoubleLineFrame{'\xC9', '\xBB', '\xC8', '\xBC', '\xBA', '\xCD'};
inline constexpr FrameGlyphSet kSingleLineFrame{'\xDA', '\xBF', '\xC0', '\xD9', '\xB3', '\xC4'};

::testing::AssertionResult FrameIs(const ScreenBuffer& screen, int top, int left, int bottom,
                                   int right, const FrameGlyphSet& glyphs);

// Whether `text` stands anywhere on the screen.
bool ScreenContains(const ScreenBuffer& screen, std::string_view text);

}  // namespace kinspan

#endif  // KINSPAN_TESTS_SUPPORT_SCREEN_ASSERTIONS_H_
