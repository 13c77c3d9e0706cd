#ifndef KINSPAN_HOST_ASCII_GLYPHS_H_
#define KINSPAN_HOST_ASCII_GLYPHS_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace kinspan {

// How the screen's code page 437 glyphs reach the terminal.
enum class GlyphSet {
  Unicode,  // each glyph as its UTF-8 character (the default)
  Ascii,    // for a terminal that shows UTF-8 as garbage: see AsciiGlyphOf
};

// The set a KINSPAN_GLYPHS value asks for: "ascii" (in any case) is Ascii;
// none, or any other value, is Unicode.
GlyphSet GlyphSetNamed(const char* value);

// A glyph drawn without UTF-8: a character of the terminal's line-drawing
// set, named by its VT100 letter as curses' acs_map indexes it ('q' the
// horizontal line, 'l' the upper left corner, 'a' the checkerboard...), or
// else a printable ASCII character.
struct AsciiGlyph {
  char character = ' ';
  bool lineDrawing = false;
  bool operator==(const AsciiGlyph&) const = default;
};

// Frames, single and double alike, and the shaded and solid blocks come
// from the line-drawing set; every other glyph is its nearest ASCII form
// (é as e, ↑ as ^, ° as o).
AsciiGlyph AsciiGlyphOf(std::uint8_t cp437);

}  // namespace kinspan

#endif  // KINSPAN_HOST_ASCII_GLYPHS_H_
