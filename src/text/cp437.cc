/*
 * Converts text between code page 437 and UTF-8, with single code points as the meeting point. One
 * way, the two glyph tables turn a byte into a code point, which is then written as UTF-8. The
 * other way, DecodeUtf8 takes one sequence at a time and the code point is looked up in a sorted
 * table built from the same glyphs, so the two directions agree. DecodeUtf8 moves the position
 * forward on success and failure alike, which is what ends the loops that call it.
 */
#include "text/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kinspan {

namespace {

// Glyphs of 0x00-0x1F, then of 0x7F-0xFF; 0x20-0x7E are ASCII.
constexpr std::array<char16_t, 32> kLowGlyphs = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};

// Index 0 is byte 0x7F, so byte 0x82 is at index 3, U+00E9.
constexpr std::array<char16_t, 129> kHighGlyphs = {
    0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

using ReverseEntry = std::pair<char16_t, std::uint8_t>;

// Glyphs outside ASCII, sorted by code point for a binary search.
std::array<ReverseEntry, 160> BuildReverseTable() {
  std::array<ReverseEntry, 160> table{};
  std::size_t n = 0;
  // Byte 0 is left out: its glyph is the blank, which belongs to byte 0x20. The remaining 31 low
  // and 129 high glyphs fill the 160 entries exactly.
  for (std::size_t i = 1; i < kLowGlyphs.size(); ++i) {
    table[n++] = {kLowGlyphs[i], static_cast<std::uint8_t>(i)};
  }
  for (std::size_t i = 0; i < kHighGlyphs.size(); ++i) {
    table[n++] = {kHighGlyphs[i], static_cast<std::uint8_t>(0x7F + i)};
  }
  std::sort(table.begin(), table.begin() + n);
  return table;
}

// Decodes one UTF-8 sequence at *pos; false (and *pos past one byte) when
// it is not well formed.
bool DecodeUtf8(std::string_view bytes, std::size_t* pos, char32_t* codePoint) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  // Read before any bounds check, so *pos must be below the size; both calling loops test that
  // first.
  unsigned char lead = byte(*pos);
  // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A continuation byte
  // such as 0x82 matches no pattern and gets 0.
  int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                 : (lead >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || *pos + length > bytes.size()) {
    ++*pos;
    return false;
  }
  // Keeps the lead's payload bits: the mask is 0x1F for two bytes, 0x0F for three and 0x07 for
  // four.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    unsigned char next = byte(*pos + i);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is tried next as a lead of
      // its own.
      ++*pos;
      return false;
    }
    value = (value << 6) | (next & 0x3F);
  }
  // Smallest value that needs each length, indexed by length. 0xC0 0xAF decodes to 0x2F, below
  // 0x80, and is refused as overlong.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  bool wellFormed = value >= kSmallest[length] && value <= 0x10FFFF &&
                    !(value >= 0xD800 && value <= 0xDFFF);
  if (!wellFormed) {
    ++*pos;
    return false;
  }
  *pos += length;
  *codePoint = value;
  return true;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t byte) {
  if (byte < 0x20) return kLowGlyphs[byte];
  if (byte < 0x7F) return byte;
  return kHighGlyphs[byte - 0x7F];
}

std::optional<std::uint8_t> UnicodeToCp437(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
  static const std::array<ReverseEntry, 160> table = BuildReverseTable();
  // Must come before the cast: U+1263A cut to 16 bits would be U+263A and wrongly find byte 1.
  if (codePoint > 0xFFFF) return std::nullopt;
  auto key = static_cast<char16_t>(codePoint);
  auto it = std::lower_bound(table.begin(), table.end(), key,
                             [](const ReverseEntry& entry, char16_t k) { return entry.first < k; });
  // lower_bound stops at the first entry not below the key, which may be a different glyph.
  if (it == table.end() || it->first != key) return std::nullopt;
  return it->second;
}

void AppendUtf8(char32_t codePoint, std::string* out) {
  auto put = [out](char32_t bits) { out->push_back(static_cast<char>(bits)); };
  if (codePoint < 0x80) {
    put(codePoint);
  } else if (codePoint < 0x800) {
    // U+00E9 gives 0xC0 | 0x03 and 0x80 | 0x29, the bytes 0xC3 0xA9.
    put(0xC0 | (codePoint >> 6));
    put(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    put(0xE0 | (codePoint >> 12));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  } else {
    put(0xF0 | (codePoint >> 18));
    put(0x80 | ((codePoint >> 12) & 0x3F));
    put(0x80 | ((codePoint >> 6) & 0x3F));
    put(0x80 | (codePoint & 0x3F));
  }
}

std::string Cp437ToUtf8(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (char c : cp437) AppendUtf8(Cp437ToUnicode(static_cast<std::uint8_t>(c)), &out);
  return out;
}

std::string Utf8ToCp437(std::string_view utf8, char replacement) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t codePoint = 0;
    // Stays empty both for a malformed byte and for a character without a CP437 byte, so either
    // adds one replacement.
    std::optional<std::uint8_t> byte;
    if (DecodeUtf8(utf8, &pos, &codePoint)) byte = UnicodeToCp437(codePoint);
    out.push_back(byte ? static_cast<char>(*byte) : replacement);
  }
  return out;
}

bool IsValidUtf8(std::string_view bytes) {
  std::size_t pos = 0;
  char32_t ignored = 0;
  while (pos < bytes.size()) {
    if (!DecodeUtf8(bytes, &pos, &ignored)) return false;
  }
  return true;
}

}  // namespace kinspan
