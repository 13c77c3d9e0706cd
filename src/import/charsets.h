#ifndef KINSPAN_IMPORT_CHARSETS_H_
#define KINSPAN_IMPORT_CHARSETS_H_

#include <optional>
#include <string>
#include <string_view>

namespace kinspan {

// The character sets GEDCOM files are written in. Ibmpc is the DOS code
// page 437 of old PAF exports.
enum class Charset { Ascii, Utf8, Ansi, Ansel, Ibmpc };

// The set a header's CHAR value names ("UTF-8", "ANSEL", "ANSI",
// "WINDOWS-1252" ...), regardless of case; nothing for an unknown name.
std::optional<Charset> CharsetNamed(std::string_view name);

// True when the bytes are valid UTF-8 with at least one character beyond
// ASCII: files that say ANSI or ANSEL but hold UTF-8 are common.
bool LooksLikeUtf8(std::string_view bytes);

// LooksLikeUtf8 of a file read in pieces, which may cut a character.
class Utf8Check {
 public:
  void Feed(std::string_view bytes);
  // The answer for everything fed.
  bool LooksLikeUtf8();
  // Whether everything fed is valid UTF-8, ASCII alone included; a
  // character cut at the end is not.
  bool Valid();

 private:
  std::string pending_;  // the start of a character cut by the piece's end
  bool valid_ = true;
  bool beyondAscii_ = false;
};

// A UTF-16 file (with a byte order mark, or starting "0 " as UTF-16) made
// UTF-8, so that the rest of the import sees bytes; nothing otherwise.
std::optional<std::string> Utf16ToUtf8(std::string_view bytes);

// Utf16ToUtf8 of a file read in pieces, which may cut a code unit or a
// surrogate pair.
class Utf16Decoder {
 public:
  // A decoder for a file whose first bytes (four, or all when it is
  // shorter) are `head`; nothing when the file is not UTF-16.
  static std::optional<Utf16Decoder> ForHead(std::string_view head);
  // The UTF-8 of the next bytes, as far as they are whole.
  std::string Feed(std::string_view bytes);
  // What was left at the end.
  std::string Finish();

 private:
  explicit Utf16Decoder(bool littleEndian, std::size_t skip)
      : littleEndian_(littleEndian), skip_(skip) {}
  std::string Decode(bool final);

  bool littleEndian_;
  std::size_t skip_;  // byte order mark bytes still to drop
  std::string pending_;
};

// The bytes as Unicode characters. ANSEL's combining marks, which come
// before their letter, are put after it as Unicode has them. A byte that
// is not valid in UTF-8 is read as Windows code page 1252, and so are the
// bytes from 128 up in a file that says ASCII; a byte with no meaning
// becomes U+FFFD.
std::u32string Decode(std::string_view bytes, Charset charset);

struct Cp437Text {
  std::string bytes;
  int simplified = 0;  // letters written as their base letter
  int replaced = 0;    // characters written as "?"
};

// Unicode to code page 437: a letter and its combining marks as their
// composed CP437 letter when there is one (e + acute -> 130), else the
// nearest base letter that has a CP437 form (r with caron -> r, L with
// stroke -> L), typographic quotes and dashes as their ASCII forms, else
// "?". Control characters and unusual spaces become blanks.
Cp437Text ToCp437(std::u32string_view text);

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_CHARSETS_H_
