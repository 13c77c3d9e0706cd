/*
 * Reads the bytes of a genealogical file as Unicode and writes Unicode as code page 437. Decode
 * picks a reader by character set and gives letters followed by their combining marks; ToCp437
 * takes text in that order, composes each letter with its marks and writes the closest form,
 * counting what was lost. Utf8Check and Utf16Decoder take a file in pieces and carry an unfinished
 * tail from one call to the next, so pieces must come in file order. The letter and fold tables
 * are searched by halving and depend on being sorted by character.
 */
#include "import/charsets.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "text/cp437.h"
#include "text/ascii.h"

namespace kinspan {

namespace {

// Stands for an undefined byte in both tables below and for half a surrogate pair in UTF-16.
constexpr char32_t kReplacement = 0xFFFD;

// Windows code page 1252 from 0x80 to 0x9F; above that it is Latin-1.
// clang-format off
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, kReplacement, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kReplacement, 0x017D, kReplacement,
    kReplacement, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kReplacement, 0x017E, 0x0178,
};
// clang-format on

char32_t FromWindows1252(unsigned char byte) {
  // Outside 0x80 to 0x9F the byte is its own code point, so 0xE9 is U+00E9. Inside, 0x92 picks
  // entry 18, U+2019.
  if (byte < 0x80 || byte >= 0xA0) return byte;
  return kWindows1252[byte - 0x80];
}

// ANSEL (with GEDCOM's additions) from 0xA0 to 0xFF, a row per column
// of the code table; 0xE0 up are the combining marks.
constexpr char32_t kNo = kReplacement;
// clang-format off
constexpr std::array<char32_t, 96> kAnsel = {
    kNo,    0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9,  // A0
    0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BE, kNo,
    0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA,  // B0
    0x0131, 0x00A3, 0x00F0, kNo,    0x01A1, 0x01B0, 0x25A1, 0x25A0,
    0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF,  // C0
    0x20AC, kNo,    kNo,    kNo,    kNo,    0x0065, 0x006F, 0x00DF,
    kNo,    kNo,    kNo,    kNo,    kNo,    kNo,    kNo,    kNo,     // D0
    kNo,    kNo,    kNo,    kNo,    kNo,    kNo,    kNo,    kNo,
    0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,  // E0
    0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,
    0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,  // F0
    0x031C, 0x032E, 0xFE22, 0xFE23, 0x0338, kNo,    0x0313, kNo,
};
// clang-format on

char32_t FromAnsel(unsigned char byte) {
  if (byte < 0x80) return byte;
  // The table starts at 0xA0, so these must be turned away before the subtraction below.
  if (byte < 0xA0) return kReplacement;
  // 0xE2 picks entry 66, the acute accent U+0301.
  return kAnsel[byte - 0xA0];
}

// The second range is needed for the half marks U+FE20 to U+FE23 that kAnsel yields; without it
// DecodeAnsel would take them for letters.
bool IsCombiningMark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0xFE20 && c <= 0xFE2F);
}

// The length of the UTF-8 sequence at bytes[i] and its character, or 0
// when it is not a valid, shortest-form sequence.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t i, char32_t* c) {
  // A plain char may be signed, and bytes from 0x80 up would then compare as negative.
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  unsigned char lead = at(i);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) {
    *c = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    // 0xC0 and 0xC1 are left out above because they could only start an overlong form.
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
  } else {
    // A continuation byte, 0xC0, 0xC1 or anything above 0xF4 cannot start a character.
    return 0;
  }
  // A character cut by the end gives 0 just as a wrong one does. The callers tell them apart:
  // DecodeUtf8 falls back to another reading, Utf8Check keeps the tail for the next piece.
  if (i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    // Each further byte must look like 10xxxxxx and adds six bits: C3 AB starts as 3 and becomes 3
    // * 64 + 0x2B = 0xEB.
    if ((at(i + k) & 0xC0) != 0x80) return 0;
    value = (value << 6) | (at(i + k) & 0x3F);
  }
  // Indexed by length: the smallest value that needs so many bytes. E0 80 80 comes out as 0, below
  // 0x800, and is refused; ED A0 80 comes out as 0xD800 and is refused as a surrogate.
  static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return 0;
  }
  *c = value;
  return length;
}

std::u32string DecodeUtf8(std::string_view bytes) {
  std::u32string text;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    std::size_t length = Utf8Sequence(bytes, i, &c);
    if (length == 0) {
      // Only this one byte is given up, so reading picks up again at the very next byte and a
      // single stray 0xE9 costs nothing around it.
      c = FromWindows1252(static_cast<unsigned char>(bytes[i]));
      length = 1;
    }
    text.push_back(c);
    i += length;
  }
  return text;
}

// Marks are held back until a character that is not a mark arrives, then written after it in the
// order they came: E2 65 becomes e, U+0301. That character need not be a letter; a blank takes the
// marks too.
std::u32string DecodeAnsel(std::string_view bytes) {
  std::u32string text;
  std::u32string marks;  // waiting for the letter they belong to
  for (char byte : bytes) {
    char32_t c = FromAnsel(static_cast<unsigned char>(byte));
    if (IsCombiningMark(c)) {
      marks.push_back(c);
      continue;
    }
    text.push_back(c);
    text += marks;
    marks.clear();
  }
  // Marks with nothing after them are kept, at the end of the text.
  text += marks;
  return text;
}

// One step of taking a letter apart. The base may itself be a letter with a row of its own, so two
// marks are added or removed in two steps. Compose reads a row from base and mark to letter,
// FindLetter the other way.
struct LatinLetter {
  char32_t letter;
  char32_t base;
  char32_t mark;
};

// Rows must be sorted by letter, or the search in FindLetter misses some.
constexpr LatinLetter kLatinLetters[] = {
#include "import/latin_letters_table.inc"
};

// Null when the character has no row, which tells AppendCp437 that nothing is left to strip.
const LatinLetter* FindLetter(char32_t c) {
  auto it = std::lower_bound(std::begin(kLatinLetters), std::end(kLatinLetters), c,
                             [](const LatinLetter& l, char32_t v) { return l.letter < v; });
  return (it != std::end(kLatinLetters) && it->letter == c) ? it : nullptr;
}

// Goes through the whole table, as it is sorted by letter and not by base. 0 means that the two do
// not combine, so the result can be tested as a condition.
char32_t Compose(char32_t base, char32_t mark) {
  for (const LatinLetter& l : kLatinLetters) {
    if (l.base == base && l.mark == mark) return l.letter;
  }
  return 0;
}

// Folds the marks into the letter, trying every order of them (files
// disagree on the order of two marks on one letter) and keeping the one
// that leaves fewest marks over. Returns how many are left over.
std::size_t ComposeMarks(char32_t* letter, std::u32string marks) {
  // The marks are taken by value because they are cut and reordered here.
  if (marks.empty()) return 0;
  std::size_t extra = 0;
  // Those past the fourth are not tried but count as left over, which also keeps the orders to try
  // at 24 or fewer.
  if (marks.size() > 4) {  // no letter carries more
    extra = marks.size() - 4;
    marks.resize(4);
  }
  // next_permutation reaches every order only when it starts from the sorted one.
  std::sort(marks.begin(), marks.end());
  char32_t best = *letter;
  // One more than any order can leave, so the first order tried is accepted even when none of its
  // marks fit.
  std::size_t bestLeft = marks.size() + 1;
  do {
    char32_t c = *letter;
    std::size_t left = 0;
    for (char32_t mark : marks) {
      // A mark that does not fit is passed over, and the next is tried on the letter as it stands
      // so far.
      if (char32_t both = Compose(c, mark)) {
        c = both;
      } else {
        ++left;
      }
    }
    // Only a strictly better order replaces the best, so a tie goes to the earlier one, with lower
    // marks first.
    if (left < bestLeft) {
      best = c;
      bestLeft = left;
    }
  } while (bestLeft > 0 && std::next_permutation(marks.begin(), marks.end()));
  *letter = best;
  return bestLeft + extra;
}

// Characters with no CP437 form and no canonical decomposition, written
// as the ASCII a reader would expect. Sorted by character.
struct Fold {
  // The ASCII form may be longer than one character, as with OE or an ellipsis. Only entries
  // flagged as letters add to the count of simplified ones, so a curly quote made straight is not
  // reported.
  char32_t c;
  const char* ascii;
  bool letter;  // a letter losing its mark, as opposed to punctuation
};

// clang-format off
constexpr Fold kFolds[] = {
    {0x00B4, "'", false},  {0x00D0, "D", true},    {0x00D8, "O", true},   {0x00DE, "Th", true},
    {0x00F0, "d", true},   {0x00F8, "o", true},    {0x00FE, "th", true},  {0x0110, "D", true},
    {0x0111, "d", true},   {0x0126, "H", true},    {0x0127, "h", true},   {0x0131, "i", true},
    {0x0132, "IJ", true},  {0x0133, "ij", true},   {0x0138, "k", true},   {0x013F, "L", true},
    {0x0140, "l", true},   {0x0141, "L", true},    {0x0142, "l", true},   {0x0149, "n", true},
    {0x014A, "N", true},   {0x014B, "n", true},    {0x0152, "OE", true},  {0x0153, "oe", true},
    {0x0166, "T", true},   {0x0167, "t", true},    {0x017F, "s", true},   {0x0180, "b", true},
    {0x0181, "B", true},   {0x0189, "D", true},    {0x0191, "F", true},   {0x0197, "I", true},
    {0x019A, "l", true},   {0x01B5, "Z", true},    {0x01B6, "z", true},   {0x01E4, "G", true},
    {0x01E5, "g", true},   {0x0243, "B", true},    {0x0246, "E", true},   {0x0247, "e", true},
    {0x02B9, "'", false},  {0x02BA, "\"", false},  {0x02BB, "'", false},  {0x02BC, "'", false},
    {0x02BE, "'", false},  {0x02C6, "^", false},   {0x02DC, "~", false},  {0x2010, "-", false},
    {0x2011, "-", false},  {0x2012, "-", false},   {0x2013, "-", false},  {0x2014, "-", false},
    {0x2015, "-", false},  {0x2018, "'", false},   {0x2019, "'", false},  {0x201A, "'", false},
    {0x201B, "'", false},  {0x201C, "\"", false},  {0x201D, "\"", false}, {0x201E, "\"", false},
    {0x201F, "\"", false}, {0x2026, "...", false}, {0x2032, "'", false},  {0x2033, "\"", false},
    {0x2039, "<", false},  {0x203A, ">", false},   {0x2212, "-", false},
};
// clang-format on

const Fold* FindFold(char32_t c) {
  // Relies on kFolds being in ascending order; an entry added out of place might not be found.
  auto it = std::lower_bound(std::begin(kFolds), std::end(kFolds), c,
                             [](const Fold& f, char32_t v) { return f.c < v; });
  return (it != std::end(kFolds) && it->c == c) ? it : nullptr;
}

bool IsSpaceLike(char32_t c) {
  return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xA0) || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Zero-width characters, direction marks and the byte order mark: they are dropped without being
// counted.
bool IsInvisible(char32_t c) { return (c >= 0x200B && c <= 0x200F) || c == 0xFEFF; }

// Tries the character's own byte, then its ASCII fold, then starts over with its base letter: r
// with caron has neither of the first two and goes out as r. The loop ends only if no chain of
// bases in the letter table leads back to a letter already seen.
void AppendCp437(char32_t c, Cp437Text* out) {
  if (IsSpaceLike(c)) {
    out->bytes.push_back(' ');
    return;
  }
  if (IsInvisible(c)) return;
  bool stripped = false;
  for (char32_t form = c;;) {
    // The glyphs of the control bytes (a section sign is 0x15) would reach
    // printers and files as control codes: those characters get no byte.
    if (auto byte = UnicodeToCp437(form); byte && *byte >= 0x20 && *byte != 0x7F) {
      out->bytes.push_back(static_cast<char>(*byte));
      // Adds 0 or 1, so a letter that lost two marks still counts once.
      out->simplified += stripped;
      return;
    }
    if (const Fold* fold = FindFold(form)) {
      out->bytes += fold->ascii;
      out->simplified += stripped || fold->letter;
      return;
    }
    const LatinLetter* letter = FindLetter(form);
    // Nothing further to strip: the character becomes a question mark and counts as replaced, not
    // simplified, even if a mark came off on the way.
    if (!letter) break;
    form = letter->base;
    stripped = true;
  }
  out->bytes.push_back('?');
  ++out->replaced;
}

}  // namespace

// Blanks, hyphens and underscores are dropped and letters raised before the lookup, so
// "Windows-1252" is compared as WINDOWS1252.
std::optional<Charset> CharsetNamed(std::string_view name) {
  std::string key;
  for (char c : name) {
    if (c == ' ' || c == '-' || c == '_') continue;
    key.push_back(AsciiUpper(c));
  }
  struct Entry {
    const char* name;
    Charset charset;
  };
  // Entries must be in capitals without blanks, hyphens or underscores, or no key can equal them.
  static constexpr Entry kNames[] = {
      {"ASCII", Charset::Ascii},      {"USASCII", Charset::Ascii}, {"UTF8", Charset::Utf8},
      {"UNICODE", Charset::Utf8},     {"ANSI", Charset::Ansi},     {"WINDOWS", Charset::Ansi},
      {"WINDOWS1252", Charset::Ansi}, {"CP1252", Charset::Ansi},   {"ISO88591", Charset::Ansi},
      {"LATIN1", Charset::Ansi},      {"ANSEL", Charset::Ansel},   {"IBMPC", Charset::Ibmpc},
      {"IBMDOS", Charset::Ibmpc},     {"CP437", Charset::Ibmpc},
  };
  for (const Entry& entry : kNames) {
    if (key == entry.name) return entry.charset;
  }
  return std::nullopt;
}

bool LooksLikeUtf8(std::string_view bytes) {
  Utf8Check check;
  check.Feed(bytes);
  return check.LooksLikeUtf8();
}

void Utf8Check::Feed(std::string_view bytes) {
  // Once refused, later pieces cannot make the file valid again.
  if (!valid_) return;
  // Declared out here because `bytes` may point into it for the rest of the call.
  std::string joined;
  if (!pending_.empty()) {
    joined = pending_ + std::string(bytes);
    bytes = joined;
    pending_.clear();
  }
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t c = 0;
    std::size_t length = Utf8Sequence(bytes, i, &c);
    if (length == 0) {
      // Three bytes or fewer at the end may be a character the next piece
      // completes.
      if (bytes.size() - i < 4) {
        // A wrong byte this close to the end waits here as well. It is judged with the next piece,
        // or by Valid when there is none.
        pending_.assign(bytes.substr(i));
        return;
      }
      valid_ = false;
      return;
    }
    beyondAscii_ |= length > 1;
    i += length;
  }
}

bool Utf8Check::LooksLikeUtf8() { return Valid() && beyondAscii_; }

bool Utf8Check::Valid() {
  // Bytes still waiting are taken as a cut character, and the refusal is lasting: ask only after
  // the last Feed, since a later one would be ignored.
  if (!pending_.empty()) valid_ = false;
  return valid_;
}

// The number is how many bytes of mark to skip. Without a mark, the digit 0 and a blank must fill
// the first two units, in either byte order; a head under four bytes can match only by its mark.
std::optional<Utf16Decoder> Utf16Decoder::ForHead(std::string_view head) {
  if (head.starts_with("\xFF\xFE")) return Utf16Decoder(true, 2);
  if (head.starts_with("\xFE\xFF")) return Utf16Decoder(false, 2);
  // The length is given because the zero bytes would otherwise end the text early.
  if (head.starts_with(std::string_view("0\0 \0", 4))) return Utf16Decoder(true, 0);
  if (head.starts_with(std::string_view("\0\x30\0\x20", 4))) return Utf16Decoder(false, 0);
  return std::nullopt;
}

// Wants the file from its first byte, the head shown to ForHead included, since the mark is
// skipped here.
std::string Utf16Decoder::Feed(std::string_view bytes) {
  pending_.append(bytes);
  return Decode(false);
}

std::string Utf16Decoder::Finish() { return Decode(true); }

// Decodes the whole units of pending_; a high surrogate at its end waits
// for its partner unless this is the end.
std::string Utf16Decoder::Decode(bool final) {
  // A first piece of one byte holds only half the mark, so what is still to skip carries over to
  // the next call.
  std::size_t i = std::min(skip_, pending_.size());
  skip_ -= i;
  auto unit = [&](std::size_t at) -> char32_t {
    auto lo = static_cast<unsigned char>(pending_[littleEndian_ ? at : at + 1]);
    auto hi = static_cast<unsigned char>(pending_[littleEndian_ ? at + 1 : at]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  std::string text;
  // An odd last byte is no whole unit and stays in pending_.
  for (; i + 1 < pending_.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 3 < pending_.size()) {
        char32_t low = unit(i + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600. The added step passes over the
          // second unit.
          c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
          i += 2;
        }
      } else if (!final) {
        // Leaves i at the high surrogate, so the erase below keeps it for the next piece.
        break;
      }
    }
    // Catches both a high half without its partner and a low half on its own.
    if (c >= 0xD800 && c <= 0xDFFF) c = kReplacement;
    AppendUtf8(c, &text);
  }
  // At the end everything goes, a lone odd byte included; before that only what was decoded.
  pending_.erase(0, final ? pending_.size() : i);
  return text;
}

std::optional<std::string> Utf16ToUtf8(std::string_view bytes) {
  std::optional<Utf16Decoder> decoder = Utf16Decoder::ForHead(bytes.substr(0, 4));
  if (!decoder) return std::nullopt;
  std::string text = decoder->Feed(bytes);
  return text + decoder->Finish();
}

std::u32string Decode(std::string_view bytes, Charset charset) {
  switch (charset) {
    case Charset::Utf8:
      return DecodeUtf8(bytes);
    case Charset::Ansel:
      return DecodeAnsel(bytes);
    case Charset::Ibmpc: {
      std::u32string text;
      // Below 128 the bytes are ASCII, control codes included.
      for (char byte : bytes) {
        auto b = static_cast<std::uint8_t>(byte);
        text.push_back(b < 0x80 ? char32_t{b} : Cp437ToUnicode(b));
      }
      return text;
    }
    case Charset::Ascii:
    // Both share the loop below, as ASCII is the lower half of code page 1252.
    case Charset::Ansi:
      break;
  }
  std::u32string text;
  for (char byte : bytes) text.push_back(FromWindows1252(static_cast<unsigned char>(byte)));
  return text;
}

// Works letter by letter: collects the marks that follow, folds them in, then writes the result.
Cp437Text ToCp437(std::u32string_view text) {
  Cp437Text out;
  std::u32string marks;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = text[i++];
    marks.clear();
    while (i < text.size() && IsCombiningMark(text[i])) marks.push_back(text[i++]);
    // Happens only at the start of the text, since marks further on are taken up with the
    // character before them. The whole run counts as one.
    if (IsCombiningMark(c)) {  // no letter to sit on
      ++out.simplified;
      continue;
    }
    std::size_t left = ComposeMarks(&c, marks);
    // Only the counts matter here. If writing the letter already raised one, marks left over must
    // not count it a second time.
    Cp437Text before = {{}, out.simplified, out.replaced};
    AppendCp437(c, &out);
    bool counted = out.simplified != before.simplified || out.replaced != before.replaced;
    if (left > 0 && !counted) ++out.simplified;
  }
  return out;
}

}  // namespace kinspan
