#ifndef KINSPAN_TEXT_CP437_H_
#define KINSPAN_TEXT_CP437_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kinspan {

// Code page 437 as the PC's text screen drew it: every byte is a glyph,
// 0x01-0x1F and 0x7F included (☺ ♥ ↑ ⌂ ...). Byte 0 draws as a blank.
char32_t Cp437ToUnicode(std::uint8_t byte);

// The byte that stands for `codePoint`: the one whose glyph it is, or for
// the control characters (U+0000-U+001F, U+007F) the same byte; none when
// code page 437 cannot hold it.
std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint);

// Appends the UTF-8 form of one code point.
void AppendUtf8(char32_t codePoint, std::string* out);

// Each byte as its glyph, in UTF-8.
std::string Cp437ToUtf8(std::string_view cp437);

// UTF-8 text in code page 437; characters it cannot hold, and bytes that
// are not UTF-8, become `replacement`.
std::string Utf8ToCp437(std::string_view utf8, char replacement = '?');

bool IsValidUtf8(std::string_view bytes);

}  // namespace kinspan

#endif  // KINSPAN_TEXT_CP437_H_
