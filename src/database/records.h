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
// Encoding keeps a number's low 16 bits; the PAF writer refuses a database
// whose numbers do not fit.
// A default-constructed record is the all-zero record.

inline constexpr std::size_t kIndividualRecordSize = 92;
inline constexpr std::size_t kMarriageRecordSize = 28;
inline constexpr std::size_t kNameRecordSize = 21;
inline constexpr std::size_t kNameTextSize = 17;
inline constexpr std::size_t kIdentifierSize = 10;

// Year 12 bits, month 5, day 5, qualifier 2 (most significant first in
// bytes 0 to 2), then a zero byte.
using StoredDate = std::array<std::uint8_t, 4>;

// A RIN, a marriage number or a name number. The files hold 16 bits,
// which decode sign-extended (so a pattern from 32768 up stays negative,
// meaning none); a database read from a GEDCOM uses the whole range.
using RecordNumber = std::int32_t;

// Four name numbers: place levels 1 to 4.
using PlaceNames = std::array<RecordNumber, 4>;

struct IndividualRecord {
  RecordNumber surname = 0;  // name numbers in NAME2.DAT
  RecordNumber given1 = 0;
  RecordNumber given2 = 0;
  RecordNumber given3 = 0;
  RecordNumber title = 0;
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
  RecordNumber nextSibling = 0;               // RIN of the next child of the same parents
  RecordNumber firstMarriage = 0;             // first marriage as husband or wife
  RecordNumber parentsMarriage = 0;           // the marriage this individual is a child of
  std::string identifier = std::string(kIdentifierSize, '\0');  // exactly 10 bytes
  std::array<std::uint8_t, 2> reserved90{};                     // bytes 90-91, not interpreted

  bool operator==(const IndividualRecord&) const = default;
};

struct MarriageRecord {
  RecordNumber husband = 0;  // RINs
  RecordNumber wife = 0;
  RecordNumber firstChild = 0;               // further children follow through nextSibling
  std::array<std::uint8_t, 17> reserved6{};  // bytes 6-22, not interpreted
  RecordNumber husbandNextMarriage = 0;
  RecordNumber wifeNextMarriage = 0;
  std::uint8_t reserved27 = 0;  // byte 27, not interpreted

  bool operator==(const MarriageRecord&) const = default;
};

// One node of the text tree of NAME2.DAT.
struct NameRecord {
  RecordNumber left = 0;                                // texts sorting before this one
  std::string text = std::string(kNameTextSize, '\0');  // the 17 raw bytes
  RecordNumber right = 0;                               // texts sorting after or equal

  bool operator==(const NameRecord&) const = default;
};

// Bytes missing from the end of `bytes` read as zero; bytes beyond the
// record are ignored.
IndividualRecord DecodeIndividual(std::string_view bytes);
// The same into *record, whose storage is kept.
void DecodeIndividual(std::string_view bytes, IndividualRecord* record);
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
