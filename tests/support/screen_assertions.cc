/*
 * Checks the cells of a screen buffer and returns gtest results whose failure text shows what
 * stood there. Comparisons are made on code page 437 bytes, with rows and columns counted from 1;
 * bytes become UTF-8 only when a message is built. Text and frame failures end with the whole
 * screen dump, while a colour failure names just the first cell that differs.
 */
#include "tests/support/screen_assertions.h"

#include <sstream>

namespace kinspan {

namespace {

// Enough of code page 437 to read a menu in a failure message.
struct DumpGlyph {
  unsigned char cp437;
  const char* utf8;
};
constexpr DumpGlyph kDumpGlyphs[] = {
    {0x11, "◄"}, {0x18, "↑"}, {0x19, "↓"}, {0xB2, "▓"}, {0xB3, "│"}, {0xBA, "║"},
    {0xBB, "╗"}, {0xBC, "╝"}, {0xBF, "┐"}, {0xC0, "└"}, {0xC4, "─"}, {0xC8, "╚"},
    {0xC9, "╔"}, {0xCD, "═"}, {0xD9, "┘"}, {0xDA, "┌"},
};

// The table is searched first, since 0x11, 0x18 and 0x19 lie below 0x20 and would otherwise come
// out as dots. So 0xC9 gives "╔", 'A' gives itself, and 0x07 or 0xDB gives the middle dot.
std::string GlyphForDump(unsigned char glyph) {
  for (const DumpGlyph& known : kDumpGlyphs) {
    if (known.cp437 == glyph) return known.utf8;
  }
  if (glyph < 0x20 || glyph >= 0x7F) return "·";
  return std::string(1, static_cast<char>(glyph));
}

std::string ForDump(std::string_view cp437) {
  std::string text;
  for (char c : cp437) text += GlyphForDump(static_cast<unsigned char>(c));
  return text;
}

}  // namespace

std::string ScreenDump(const ScreenBuffer& screen) {
  std::ostringstream out;
  for (int row = 1; row <= kScreenRows; ++row) {
    // Single-digit rows get a leading blank so that the bars line up: " 9|" stands above "10|".
    out << (row < 10 ? " " : "") << row << "|" << ForDump(screen.TrimmedRow(row)) << "\n";
  }
  return out.str();
}

::testing::AssertionResult RowIs(const ScreenBuffer& screen, int row, std::string_view expected) {
  // An expected text that ends in blanks can never match here, because the row has lost its own;
  // TextIs can check those.
  if (screen.TrimmedRow(row) == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "row " << row << " is \"" << ForDump(screen.TrimmedRow(row)) << "\", expected \""
         << ForDump(expected) << "\"\n"
         << ScreenDump(screen);
}

::testing::AssertionResult TextIs(const ScreenBuffer& screen, int row, int column,
                                  std::string_view expected) {
  // The length of the expected text decides how many cells are read, so whatever follows it on the
  // row goes unchecked. It must hold one CP437 byte per cell, not UTF-8.
  std::string actual = screen.Text(row, column, static_cast<int>(expected.size()));
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at row " << row << ", column " << column << " stands \"" << ForDump(actual)
         << "\", expected \"" << ForDump(expected) << "\"\n"
         << ScreenDump(screen);
}

::testing::AssertionResult ColoursAre(const ScreenBuffer& screen, int row, int column, int length,
                                      int foreground, int background) {
  // A length of zero or less looks at no cell and succeeds.
  for (int c = column; c < column + length; ++c) {
    const Cell& cell = screen.At(row, c);
    if (cell.foreground != foreground || cell.background != background) {
      return ::testing::AssertionFailure()
             << "row " << row << ", column " << c << " is " << int{cell.foreground} << " on "
             << int{cell.background} << ", expected " << foreground << " on " << background;
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult FrameIs(const ScreenBuffer& screen, int top, int left, int bottom,
                                   int right, const FrameGlyphSet& glyphs) {
  auto expect = [&](int row, int column, char glyph) -> ::testing::AssertionResult {
    // The cast matters where char is signed: '\xC9' would be -55 there and never equal a cell
    // value of 201.
    if (screen.At(row, column).glyph == static_cast<unsigned char>(glyph)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "frame glyph at row " << row << ", column " << column << " is "
           << GlyphForDump(screen.At(row, column).glyph) << ", expected "
           << GlyphForDump(static_cast<unsigned char>(glyph)) << "\n"
           << ScreenDump(screen);
  };
  // All four corners are tested before the loop starts; the first failure in this order is the one
  // reported.
  for (const auto& result :
       {expect(top, left, glyphs.topLeft), expect(top, right, glyphs.topRight),
        expect(bottom, left, glyphs.bottomLeft), expect(bottom, right, glyphs.bottomRight)}) {
    if (!result) return result;
  }
  for (int row = top + 1; row < bottom; ++row) {
    if (auto result = expect(row, left, glyphs.vertical); !result) return result;
    if (auto result = expect(row, right, glyphs.vertical); !result) return result;
  }
  // A title or footer may cover most of an edge, but not all of it.
  const auto horizontal = static_cast<unsigned char>(glyphs.horizontal);
  // The corner columns are left out, so a frame with no column between its sides fails here.
  for (int row : {top, bottom}) {
    bool seen = false;
    for (int column = left + 1; column < right; ++column) {
      seen = seen || screen.At(row, column).glyph == horizontal;
    }
    if (!seen) {
      return ::testing::AssertionFailure() << "no edge line on row " << row << "\n"
                                           << ScreenDump(screen);
    }
  }
  // Nothing of the frame beyond its corners.
  if (horizontal != ' ' && right < kScreenColumns &&
      screen.At(top, right + 1).glyph == horizontal) {
    // A frame whose edges are blanks skips this check, as an empty cell beside it would look like
    // more edge. So does one that ends in the last column, which has no neighbour to the right.
    return ::testing::AssertionFailure() << "the top edge runs on past column " << right << "\n"
                                         << ScreenDump(screen);
  }
  return ::testing::AssertionSuccess();
}

// Rows are searched one at a time, so text that runs from one row into the next is not found. An
// empty text is found at once.
bool ScreenContains(const ScreenBuffer& screen, std::string_view text) {
  for (int row = 1; row <= kScreenRows; ++row) {
    if (screen.Row(row).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kinspan
