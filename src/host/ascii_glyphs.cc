#include "host/ascii_glyphs.h"

#include <strings.h>

namespace kinspan {

namespace {

// Bytes 0x00-0x1F: the PC's symbols where control codes would be.
constexpr std::string_view kLowSymbols = " oo****.#o#MFdd*><|!PS-|^v><L-^v";

// Bytes 0x80-0xAF: accented letters, currency and punctuation.
constexpr std::string_view kLatin = "CueaaaaceeeiiiAAEaAooouuyOUcLYPfaiounNao?--%%!<>";

// Bytes 0xB0-0xDF in the line-drawing set: shades, frames, blocks.
constexpr std::string_view kLineDrawing = "aaaxuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl00000";

// Bytes 0xE0-0xFF: Greek letters and mathematical signs.
constexpr std::string_view kGreekAndSigns = "aBGpEoutOOOd8oen=+><||/~o..vn2# ";

static_assert(kLowSymbols.size() == 0x20);
static_assert(kLatin.size() == 0x30);
static_assert(kLineDrawing.size() == 0x30);
static_assert(kGreekAndSigns.size() == 0x20);

}  // namespace

GlyphSet GlyphSetNamed(const char* value) {
  return value != nullptr && strcasecmp(value, "ascii") == 0 ? GlyphSet::Ascii : GlyphSet::Unicode;
}

AsciiGlyph AsciiGlyphOf(std::uint8_t cp437) {
  if (cp437 < 0x20) return {kLowSymbols[cp437], false};
  if (cp437 < 0x7F) return {static_cast<char>(cp437), false};
  if (cp437 == 0x7F) return {'^', false};  // the house
  if (cp437 < 0xB0) return {kLatin[cp437 - 0x80], false};
  if (cp437 < 0xE0) return {kLineDrawing[cp437 - 0xB0], true};
  return {kGreekAndSigns[cp437 - 0xE0], false};
}

}  // namespace kinspan
