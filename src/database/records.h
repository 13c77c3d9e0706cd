#ifndef KINSPAN_DATABASE_RECORDS_H_
#define KINSPAN_DATABASE_RECORDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kinspan {

// The three record kinds of a PAF database, held as fields and turned into
// and out of their file bytes by one pair of functions each. Every byte the
// program does not interpret is kept, so Encode(Decode(bytes)) == bytes.
// 16-bit numbers are little-endian in the file and signed here: patterns
// from 32768 up read as negative, and a negative reference means none.
// A default-constructed record is the all-zero record.

inline constexpr std::size_t kIndividualRecordSize = 92;
inline constexpr std::size_t kMarriageRecordSize = 28;
inline constexpr std::size_t kNameRecordSize = 21;
inline constexpr std::size_t kNameTextSize = 17;
inline constexpr std::size_t kIdentifierSize = 10;

// Year 12 bits, month 5, day 5, qualifier 2 (most significant first in
// bytes 0 to 2), then a zero byte.
using StoredDate = std::array<std::uint8_t, 4>;

// Four name numbers: place levels 1 to 4.
using PlaceNames = std::array<std::int16_t, 4>;

struct IndividualRecord {
  std::int16_t surname = 0;  // name numbers in NAME2.DAT
  std::int16_t given1 = 0;
  std::int16_t given2 = 0;
  std::int16_t given3 = 0;
  std::int16_t title = 0;
  char sex = 0;  // 'M', 'F', 'D' for a deleted record, else neither
  StoredDate birthDate{};
  PlaceNames birthPlace{};
  StoredDate christeningDate{};
  PlaceNames christeningPlace{};
  StoredDate deathDate{};
  PlaceNames deathPlace{};
  StoredDate burialDate{};
  PlaceNames burialPlace{};
  std::array<std::uint8_t, 15> reserved59{};  // bytes 59-73, not interpreted
  std::int16_t nextSibling = 0;      // RIN of the next child of the same parents
  std::int16_t firstMarriage = 0;    // first marriage as husband or wife
  std::int16_t parentsMarriage = 0;  // the marriage this individual is a child of
  std::string identifier = std::string(kIdentifierSize, '\0');  // exactly 10 bytes
  std::array<std::uint8_t, 2> reserved90{};  // bytes 90-91, not interpreted

  bool operator==(const IndividualRecord&) const = default;
};

struct MarriageRecord {
  std::int16_t husband = 0;     // RINs
  std::int16_t wife = 0;
  std::int16_t firstChild = 0;  // further children follow through nextSibling
  std::array<std::uint8_t, 17> reserved6{};  // bytes 6-22, not interpreted
  std::int16_t husbandNextMarriage = 0;
  std::int16_t wifeNextMarriage = 0;
  std::uint8_t reserved27 = 0;  // byte 27, not interpreted

  bool operator==(const MarriageRecord&) const = default;
};

// One node of the text tree of NAME2.DAT.
struct NameRecord {
  std::int16_t left = 0;   // texts sorting before this one
  std::string text = std::string(kNameTextSize, '\0');  // the 17 raw bytes
  std::int16_t right = 0;  // texts sorting after or equal

  bool operator==(const NameRecord&) const = default;
};

// Bytes missing from the end of `bytes` read as zero; bytes beyond the
// record are ignored.
IndividualRecord DecodeIndividual(std::string_view bytes);
MarriageRecord DecodeMarriage(std::string_view bytes);
NameRecord DecodeName(std::string_view bytes);

// Always exactly the record size. Texts shorter than their field are
// filled out (identifier with blanks, a node's text with zero bytes, which
// end it) and longer ones cut.
std::string EncodeIndividual(const IndividualRecord& record);
std::string EncodeMarriage(const MarriageRecord& record);
std::string EncodeName(const NameRecord& record);

// A node's text: its bytes up to the first zero byte, or all 17.
std::string NodeText(const NameRecord& record);

}  // namespace kinspan

#endif  // KINSPAN_DATABASE_RECORDS_H_
