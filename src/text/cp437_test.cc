/*
 * Checks the conversions in both directions: known glyph pairs, then a round trip of bytes 1 to
 * 255, then whole strings with malformed UTF-8 among them.
 */
#include "text/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace kinspan {
namespace {

TEST(Cp437Test, KnownGlyphsBothWays) {
  struct Case {
    std::uint8_t byte;
    char32_t codePoint;
  };
  const Case cases[] = {
      {178, 0x2593},  // ▓
      {201, 0x2554},  // ╔
      {24, 0x2191},   // ↑
      {17, 0x25C4},   // ◄
      {130, 0x00E9},  // é
      {225, 0x00DF},  // ß
      {1, 0x263A},    // ☺
      {127, 0x2302},  // ⌂
      {176, 0x2591},  // ░
      {196, 0x2500},  // ─
      {255, 0x00A0},  // no-break space
      {'A', 'A'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cp437ToUnicode(c.byte), c.codePoint) << int(c.byte);
    EXPECT_EQ(UnicodeToCp437(c.codePoint), c.byte) << int(c.byte);
  }
}

TEST(Cp437Test, EveryByteIsAPrintableGlyphOfItsOwn) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 shares its blank with 0x20 and cannot make the round trip.
  for (int byte = 1; byte < 256; ++byte) {
    char32_t glyph = Cp437ToUnicode(static_cast<std::uint8_t>(byte));
    EXPECT_GE(glyph, 0x20u) << byte;  // never a control code on the terminal
    // Keeps out U+007F to U+009F, the delete and C1 control codes; U+00A0, the glyph of byte 255,
    // just passes.
    EXPECT_TRUE(glyph < 0x7F || glyph >= 0xA0) << byte;
    // The insert fails on a repeated glyph, which would leave the reverse lookup ambiguous.
    EXPECT_TRUE(seen.insert(glyph).second) << byte;
    EXPECT_EQ(UnicodeToCp437(glyph), byte);
  }
  EXPECT_EQ(Cp437ToUnicode(0), U' ');
}

TEST(Cp437Test, ControlCharactersStayTheirBytesAndStrangersHaveNone) {
  EXPECT_EQ(UnicodeToCp437(U'\t'), 9);
  EXPECT_EQ(UnicodeToCp437(0x7F), 0x7F);
  EXPECT_FALSE(UnicodeToCp437(0x20AC).has_value());  // €
  EXPECT_FALSE(UnicodeToCp437(0x00C0).has_value());  // À
  EXPECT_FALSE(UnicodeToCp437(0x1F600).has_value());
}

TEST(Cp437Test, ConvertsTextToAndFromUtf8) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB Jos\x82"), "╔═╗ José");
  EXPECT_EQ(Utf8ToCp437("╔═╗ José €"), "\xC9\xCD\xBB Jos\x82 ?");
  EXPECT_EQ(Utf8ToCp437("a\xC3"), "a?");       // cut sequence
  EXPECT_EQ(Utf8ToCp437("\xC0\xAF"), "??");    // overlong form
  // One well-formed four-byte character gives one replacement, unlike the malformed pair above,
  // where each byte fails separately.
  EXPECT_EQ(Utf8ToCp437("\xF0\x9F\x98\x80"), "?");
}

TEST(Cp437Test, RecognisesUtf8) {
  EXPECT_TRUE(IsValidUtf8("plain"));
  EXPECT_TRUE(IsValidUtf8("José ╔"));
  // 0x82 is é in code page 437, but in UTF-8 it is a continuation byte without a lead.
  EXPECT_FALSE(IsValidUtf8("Jos\x82"));
  EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));  // a UTF-16 surrogate
}

}  // namespace
}  // namespace kinspan
