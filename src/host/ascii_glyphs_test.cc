/*
 * Checks how code page 437 bytes become characters that a terminal can show without UTF-8. Sample
 * bytes cover the glyphs that need the line-drawing flag and those that must not have it, and a
 * sweep over all 256 bytes then tests the lookup as a whole. The last test checks which setting
 * texts choose the ASCII set.
 */
#include "host/ascii_glyphs.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(AsciiGlyphsTest, FramesAndBlocksComeFromTheLineDrawingSet) {
  struct Case {
    std::uint8_t cp437;
    char letter;
  };
  const Case cases[] = {
      {0xDA, 'l'}, {0xBF, 'k'}, {0xC0, 'm'}, {0xD9, 'j'},  // ┌ ┐ └ ┘
      {0xC9, 'l'}, {0xBB, 'k'}, {0xC8, 'm'}, {0xBC, 'j'},  // ╔ ╗ ╚ ╝
      {0xD5, 'l'}, {0xB7, 'k'}, {0xD3, 'm'}, {0xBE, 'j'},  // ╒ ╖ ╙ ╛
      {0xC4, 'q'}, {0xCD, 'q'}, {0xB3, 'x'}, {0xBA, 'x'},  // ─ ═ │ ║
      {0xC3, 't'}, {0xCC, 't'}, {0xB4, 'u'}, {0xB9, 'u'},  // ├ ╠ ┤ ╣
      {0xC2, 'w'}, {0xCB, 'w'}, {0xC1, 'v'}, {0xCA, 'v'},  // ┬ ╦ ┴ ╩
      {0xC5, 'n'}, {0xCE, 'n'}, {0xD8, 'n'},               // ┼ ╬ ╪
      {0xB0, 'a'}, {0xB2, 'a'}, {0xDB, '0'}, {0xDF, '0'},  // ░ ▓ █ ▀
  };
  for (const Case& c : cases) {
    // The comparison includes the flag, so the right letter with the wrong flag fails. int{} makes
    // a failure print the byte as a number rather than as a character.
    EXPECT_EQ(AsciiGlyphOf(c.cp437), (AsciiGlyph{c.letter, true})) << int{c.cp437};
  }
}

TEST(AsciiGlyphsTest, OtherGlyphsAreTheirNearestAsciiForm) {
  struct Case {
    std::uint8_t cp437;
    char character;
  };
  const Case cases[] = {
      {'A', 'A'},  {' ', ' '},  {'~', '~'},  {0x00, ' '}, {0xFF, ' '},
      {0x82, 'e'}, {0x80, 'C'}, {0x9A, 'U'}, {0xA5, 'N'}, {0xE1, 'B'},  // é Ç Ü Ñ ß
      {0x18, '^'}, {0x19, 'v'}, {0x1A, '>'}, {0x1B, '<'},               // ↑ ↓ → ←
      {0x10, '>'}, {0x11, '<'}, {0xF8, 'o'}, {0xF1, '+'}, {0x7F, '^'},  // ► ◄ ° ± ⌂
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AsciiGlyphOf(c.cp437), (AsciiGlyph{c.character, false})) << int{c.cp437};
  }
}

TEST(AsciiGlyphsTest, EveryByteIsOnePrintableCharacter) {
  // The counter is an int because an 8-bit one would wrap from 255 to 0 and never reach 256.
  for (int byte = 0; byte < 256; ++byte) {
    char c = AsciiGlyphOf(static_cast<std::uint8_t>(byte)).character;
    // Line-drawing glyphs are held to the same range, since they too are named by a printable
    // letter or digit.
    EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << byte;
  }
}

TEST(AsciiGlyphsTest, OnlyAsciiAsksForTheAsciiSet) {
  EXPECT_EQ(GlyphSetNamed("ascii"), GlyphSet::Ascii);
  EXPECT_EQ(GlyphSetNamed("ASCII"), GlyphSet::Ascii);
  EXPECT_EQ(GlyphSetNamed(nullptr), GlyphSet::Unicode);
  EXPECT_EQ(GlyphSetNamed(""), GlyphSet::Unicode);
  EXPECT_EQ(GlyphSetNamed("utf-8"), GlyphSet::Unicode);
}

}  // namespace
}  // namespace kinspan
