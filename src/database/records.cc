/*
 * Turns the three kinds of database record into fields and back. Each decoder walks a FieldReader
 * over the bytes, and each encoder appends to a FieldWriter. Field offsets are written nowhere:
 * they follow from the widths handled before. The two functions of a pair must therefore list the
 * same fields, with the same widths, in the same order, or the later fields shift and the round
 * trip breaks.
 */
#include "database/records.h"

#include <algorithm>
#include <cstring>

namespace kinspan {
namespace {

// Reads the fields of one record in layout order. The record is first
// copied into a zero-filled buffer of its full size (on the stack: a
// database decodes tens of thousands), so a short input can never be read
// past its end.
class FieldReader {
 public:
  FieldReader(std::string_view bytes, std::size_t size) {
    // With 3 bytes of a 28-byte marriage, 3 are copied and bytes 3 to 91 become zero.
    const std::size_t whole = std::min({bytes.size(), size, buffer_.size()});
    std::memcpy(buffer_.data(), bytes.data(), whole);
    std::memset(buffer_.data() + whole, 0, buffer_.size() - whole);
  }

  // The reading methods move offset_ on without a bounds check, so a decoder's widths must add up
  // to no more than the buffer.
  std::uint8_t Byte() { return static_cast<std::uint8_t>(buffer_[offset_++]); }
  std::int16_t Number() {
    const auto* at = reinterpret_cast<const unsigned char*>(buffer_.data()) + offset_;
    offset_ += 2;
    // Built from unsigned bytes, so that a byte from 0x80 up is not sign-extended by itself; the
    // last cast then gives the sign. The bytes 00 80 make 0x8000, which reads as -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(at[0] | (at[1] << 8)));
  }
  std::string Text(std::size_t width) {
    std::string text(buffer_.data() + offset_, width);
    offset_ += width;
    return text;
  }
  // Assigns into the caller's string, so its storage can serve again when many records are decoded
  // into one.
  void Text(std::size_t width, std::string* text) {
    text->assign(buffer_.data() + offset_, width);
    offset_ += width;
  }
  template <std::size_t N>
  std::array<std::uint8_t, N> Bytes() {
    std::array<std::uint8_t, N> bytes;
    std::memcpy(bytes.data(), buffer_.data() + offset_, N);
    offset_ += N;
    return bytes;
  }
  template <std::size_t N>
  std::array<RecordNumber, N> Numbers() {
    std::array<RecordNumber, N> numbers;
    for (auto& n : numbers) n = Number();
    return numbers;
  }

 private:
  std::array<char, kIndividualRecordSize> buffer_;  // the largest record
  std::size_t offset_ = 0;
};

// Builds a record by appending, so calls must come in layout order; it is the counterpart of
// FieldReader.
class FieldWriter {
 public:
  explicit FieldWriter(std::size_t size) { bytes_.reserve(size); }

  void Byte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void Number(RecordNumber value) {
    // The conversion is modulo 65536: -1 becomes 0xFFFF and 70000 becomes 4464.
    auto pattern = static_cast<std::uint16_t>(value);
    Byte(static_cast<std::uint8_t>(pattern & 0xFF));
    Byte(static_cast<std::uint8_t>(pattern >> 8));
  }
  void Text(std::string_view text, std::size_t width, char fill) {
    // Cutting first and padding second gives exactly width bytes, so the fields that follow keep
    // their offsets.
    std::string field(text.substr(0, width));
    field.resize(width, fill);
    bytes_ += field;
  }
  template <std::size_t N>
  void Bytes(const std::array<std::uint8_t, N>& bytes) {
    for (auto b : bytes) Byte(b);
  }
  template <std::size_t N>
  void Numbers(const std::array<RecordNumber, N>& numbers) {
    for (auto n : numbers) Number(n);
  }

  // Moves the bytes out, so this must be the last call on a writer.
  std::string Take() { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// The reader's one buffer is sized for an individual; a larger record of another kind would lose
// its tail and be read past the buffer.
static_assert(kMarriageRecordSize <= kIndividualRecordSize &&
              kNameRecordSize <= kIndividualRecordSize);

}  // namespace

IndividualRecord DecodeIndividual(std::string_view bytes) {
  IndividualRecord r;
  DecodeIndividual(bytes, &r);
  return r;
}

// Assigns every field, so nothing of the record's former content remains.
void DecodeIndividual(std::string_view bytes, IndividualRecord* record) {
  FieldReader in(bytes, kIndividualRecordSize);
  IndividualRecord& r = *record;
  r.surname = in.Number();
  r.given1 = in.Number();
  r.given2 = in.Number();
  r.given3 = in.Number();
  r.title = in.Number();
  r.sex = static_cast<char>(in.Byte());
  r.birthDate = in.Bytes<4>();
  r.birthPlace = in.Numbers<4>();
  r.christeningDate = in.Bytes<4>();
  r.christeningPlace = in.Numbers<4>();
  r.deathDate = in.Bytes<4>();
  r.deathPlace = in.Numbers<4>();
  r.burialDate = in.Bytes<4>();
  r.burialPlace = in.Numbers<4>();
  // Before this come five numbers (10 bytes), the sex byte, and four events of 4 + 8 bytes: 10 + 1
  // + 48 = 59.
  r.reserved59 = in.Bytes<15>();
  r.nextSibling = in.Number();
  r.firstMarriage = in.Number();
  r.parentsMarriage = in.Number();
  in.Text(kIdentifierSize, &r.identifier);
  r.reserved90 = in.Bytes<2>();
}

std::string EncodeIndividual(const IndividualRecord& r) {
  FieldWriter out(kIndividualRecordSize);
  out.Number(r.surname);
  out.Number(r.given1);
  out.Number(r.given2);
  out.Number(r.given3);
  out.Number(r.title);
  out.Byte(static_cast<std::uint8_t>(r.sex));
  out.Bytes(r.birthDate);
  out.Numbers(r.birthPlace);
  out.Bytes(r.christeningDate);
  out.Numbers(r.christeningPlace);
  out.Bytes(r.deathDate);
  out.Numbers(r.deathPlace);
  out.Bytes(r.burialDate);
  out.Numbers(r.burialPlace);
  out.Bytes(r.reserved59);
  out.Number(r.nextSibling);
  out.Number(r.firstMarriage);
  out.Number(r.parentsMarriage);
  // A decoded identifier already has all 10 bytes, zero bytes included, so blanks are added only
  // to a shorter one set by the program.
  out.Text(r.identifier, kIdentifierSize, ' ');
  out.Bytes(r.reserved90);
  return out.Take();
}

MarriageRecord DecodeMarriage(std::string_view bytes) {
  FieldReader in(bytes, kMarriageRecordSize);
  MarriageRecord r;
  r.husband = in.Number();
  r.wife = in.Number();
  r.firstChild = in.Number();
  r.reserved6 = in.Bytes<17>();
  r.husbandNextMarriage = in.Number();
  r.wifeNextMarriage = in.Number();
  r.reserved27 = in.Byte();
  return r;
}

std::string EncodeMarriage(const MarriageRecord& r) {
  FieldWriter out(kMarriageRecordSize);
  out.Number(r.husband);
  out.Number(r.wife);
  out.Number(r.firstChild);
  out.Bytes(r.reserved6);
  out.Number(r.husbandNextMarriage);
  out.Number(r.wifeNextMarriage);
  out.Byte(r.reserved27);
  return out.Take();
}

NameRecord DecodeName(std::string_view bytes) {
  FieldReader in(bytes, kNameRecordSize);
  NameRecord r;
  r.left = in.Number();
  // Keeps the bytes after the first zero byte too, since encoding must give them back; NodeText is
  // what cuts them off.
  r.text = in.Text(kNameTextSize);
  r.right = in.Number();
  return r;
}

std::string EncodeName(const NameRecord& r) {
  FieldWriter out(kNameRecordSize);
  out.Number(r.left);
  out.Text(r.text, kNameTextSize, '\0');
  out.Number(r.right);
  return out.Take();
}

std::string NodeText(const NameRecord& record) {
  std::string_view text(record.text);
  text = text.substr(0, kNameTextSize);
  // Without a zero byte find gives npos, and substr then takes the whole text.
  return std::string(text.substr(0, text.find('\0')));
}

}  // namespace kinspan
