/*
 * Checks the character set code by its results: bytes are decoded and written as code page 437,
 * and both the text and the counts of simplified and replaced characters are compared. Further
 * cases cover the names of character sets, the recognition of UTF-8 and the conversion of whole
 * UTF-16 texts, with and without a byte order mark.
 */
#include "import/charsets.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

Cp437Text Convert(std::string_view bytes, Charset charset) {
  return ToCp437(Decode(bytes, charset));
}

// Some literals are split after a hex escape because a following e, d or b would be read as one
// more hex digit. In the Polish case the count is 2: the L with stroke and the z with acute lose
// their marks, while the accented o has a byte.
TEST(CharsetsTest, AccentedNamesBecomeTheirCp437Bytes) {
  struct Case {
    std::string bytes;
    Charset charset;
    std::string cp437;
    int simplified;
  } cases[] = {
      // ANSEL: the mark comes before its letter.
      {"Ren\xE2" "e", Charset::Ansel, "Ren\x82", 0},
      {"M\xE8uller", Charset::Ansel, "M\x81ller", 0},
      {"\xA1\xE2od\xE2z", Charset::Ansel, "L\xA2" "dz", 2},
      {"\xE2\xE8u", Charset::Ansel, "\x81", 1},  // u with diaeresis and acute
      {"\xE8\xE2u", Charset::Ansel, "\x81", 1},
      // UTF-8, composed and decomposed.
      {"Bront\xC3\xAB", Charset::Utf8, "Bront\x89", 0},
      {"Dvo\xC5\x99\xC3\xA1k", Charset::Utf8, "Dvor\xA0k", 1},
      {"Rene\xCC\x81", Charset::Utf8, "Ren\x82", 0},
      {"\xC3\x89mile", Charset::Utf8, "\x90mile", 0},
      {"\xC3\x81lvaro", Charset::Utf8, "Alvaro", 1},  // no capital A acute in CP437
      // ANSI, and the same byte where UTF-8 was promised but not kept.
      {"Jos\xE9", Charset::Ansi, "Jos\x82", 0},
      {"Jos\xE9", Charset::Utf8, "Jos\x82", 0},
      {"Jos\xE9", Charset::Ascii, "Jos\x82", 0},
      {"O\x92" "Brien", Charset::Ansi, "O'Brien", 0},
      {"\x8C" "dipe", Charset::Ansi, "OEdipe", 1},
      // The DOS code page itself.
      {"Jos\x82", Charset::Ibmpc, "Jos\x82", 0},
      // Blanks for control characters and odd spaces.
      {"a\tb\xC2\xA0" "c", Charset::Utf8, "a b c", 0},
  };
  for (const auto& c : cases) {
    Cp437Text text = Convert(c.bytes, c.charset);
    EXPECT_EQ(text.bytes, c.cp437) << c.bytes;
    EXPECT_EQ(text.simplified, c.simplified) << c.bytes;
    EXPECT_EQ(text.replaced, 0) << c.bytes;
  }
}

TEST(CharsetsTest, CharactersWithoutAnyFormBecomeQuestionMarks) {
  Cp437Text text = Convert("\xE6\x9D\x8E Wei \xE2\x82\xAC", Charset::Utf8);
  EXPECT_EQ(text.bytes, "? Wei ?");
  // The ideograph and the euro sign count once each, whatever their length in UTF-8.
  EXPECT_EQ(text.replaced, 2);
  EXPECT_EQ(Convert("\x81", Charset::Ansi).bytes, "?");
  // Characters whose CP437 byte is a control code.
  EXPECT_EQ(Convert("\xC2\xA7 \xE2\x98\xBA", Charset::Utf8).bytes, "? ?");
  // 0x90 lies below 0xA0, where the ANSEL table begins.
  EXPECT_EQ(Convert("\x90", Charset::Ansel).bytes, "?");
}

TEST(CharsetsTest, HeaderNames) {
  EXPECT_EQ(CharsetNamed("UTF-8"), Charset::Utf8);
  EXPECT_EQ(CharsetNamed("utf8"), Charset::Utf8);
  EXPECT_EQ(CharsetNamed("ANSEL"), Charset::Ansel);
  EXPECT_EQ(CharsetNamed("ANSI"), Charset::Ansi);
  EXPECT_EQ(CharsetNamed("Windows-1252"), Charset::Ansi);
  EXPECT_EQ(CharsetNamed("ASCII"), Charset::Ascii);
  EXPECT_EQ(CharsetNamed("IBM PC"), Charset::Ibmpc);
  EXPECT_EQ(CharsetNamed("MACINTOSH"), std::nullopt);
}

TEST(CharsetsTest, Utf8Detection) {
  EXPECT_TRUE(LooksLikeUtf8("Bront\xC3\xAB"));
  EXPECT_FALSE(LooksLikeUtf8("Bronte"));
  // Only three bytes remain from 0xE9 on, so Feed holds them as a possibly cut character and it is
  // Valid that refuses them.
  EXPECT_FALSE(LooksLikeUtf8("Jos\xE9 x"));
  EXPECT_FALSE(LooksLikeUtf8("\xC0\x80"));  // overlong
  EXPECT_FALSE(LooksLikeUtf8("\xED\xA0\x80"));  // surrogate
}

TEST(CharsetsTest, Utf16FilesBecomeUtf8) {
  using namespace std::string_literals;
  // The s suffix keeps the zero bytes, at which a plain literal would be cut short.
  EXPECT_EQ(Utf16ToUtf8("\xFF\xFE" "0\0 \0\xE9\0"s), "0 \xC3\xA9");
  // High byte first, with a surrogate pair that must become one four-byte character.
  EXPECT_EQ(Utf16ToUtf8("\xFE\xFF\0" "0\0 \xD8\x3D\xDE\x00"s), "0 \xF0\x9F\x98\x80");
  EXPECT_EQ(Utf16ToUtf8("0\0 \0H\0"s), "0 H");
  // Ordinary bytes have no zeros between them, so they are not taken for UTF-16.
  EXPECT_EQ(Utf16ToUtf8("0 HEAD"), std::nullopt);
}

}  // namespace
}  // namespace kinspan
