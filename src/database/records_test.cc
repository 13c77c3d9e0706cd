/*
 * Checks the record layouts from two sides: random bytes must survive decoding and encoding, and
 * records of counting bytes show which offsets the fields are read from. Le works out the number
 * expected at an offset by itself, so the layout tests do not lean on the decoder they check. The
 * remaining tests settle the sign and byte order of numbers, the zero filling of short input, and
 * the padding and cutting of texts.
 */
#include "database/records.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kinspan {
namespace {

std::string RandomBytes(std::size_t size, unsigned seed) {
  // The standard fixes the sequence mt19937 gives for a seed, so a seed that fails once fails
  // again on every platform.
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

// A record whose byte at offset i is i + 1, so each field shows where it
// was read from.
std::string CountingBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i + 1);
  return bytes;
}

std::int16_t Le(int offset) {  // the number CountingBytes holds at offset
  // Low byte first: Le(0) is 1 | 2 << 8 = 513, and Le(74) is 75 | 76 << 8 = 19531.
  return static_cast<std::int16_t>((offset + 1) | ((offset + 2) << 8));
}

TEST(RecordsTest, EveryByteSurvivesARoundTrip) {
  for (unsigned seed = 1; seed <= 50; ++seed) {
    std::string individual = RandomBytes(kIndividualRecordSize, seed);
    std::string marriage = RandomBytes(kMarriageRecordSize, seed);
    std::string name = RandomBytes(kNameRecordSize, seed);
    // Random input also fills the reserved fields and the bytes behind a name's first zero byte,
    // so a decoder that dropped either would fail here.
    EXPECT_EQ(EncodeIndividual(DecodeIndividual(individual)), individual);
    EXPECT_EQ(EncodeMarriage(DecodeMarriage(marriage)), marriage);
    EXPECT_EQ(EncodeName(DecodeName(name)), name);
  }
}

TEST(RecordsTest, IndividualFieldsSitAtTheirOffsets) {
  IndividualRecord r = DecodeIndividual(CountingBytes(kIndividualRecordSize));
  EXPECT_EQ(r.surname, Le(0));
  EXPECT_EQ(r.given1, Le(2));
  EXPECT_EQ(r.given2, Le(4));
  EXPECT_EQ(r.given3, Le(6));
  EXPECT_EQ(r.title, Le(8));
  // Five numbers take bytes 0 to 9, so the sex is byte 10, which holds 11.
  EXPECT_EQ(r.sex, 11);
  EXPECT_EQ(r.birthDate, (StoredDate{12, 13, 14, 15}));
  EXPECT_EQ(r.birthPlace, (PlaceNames{Le(15), Le(17), Le(19), Le(21)}));
  EXPECT_EQ(r.christeningDate, (StoredDate{24, 25, 26, 27}));
  // Each event takes 12 bytes, a date and four places: the christening date starts at 11 + 12 = 23
  // and its places at 27.
  EXPECT_EQ(r.christeningPlace[0], Le(27));
  EXPECT_EQ(r.deathDate, (StoredDate{36, 37, 38, 39}));
  EXPECT_EQ(r.deathPlace[3], Le(45));
  EXPECT_EQ(r.burialDate, (StoredDate{48, 49, 50, 51}));
  EXPECT_EQ(r.burialPlace[3], Le(57));
  EXPECT_EQ(r.reserved59[0], 60);
  EXPECT_EQ(r.reserved59[14], 74);
  EXPECT_EQ(r.nextSibling, Le(74));
  EXPECT_EQ(r.firstMarriage, Le(76));
  EXPECT_EQ(r.parentsMarriage, Le(78));
  // Offsets 80 to 89 hold 81 to 90, which is 0x51 to 0x5A.
  EXPECT_EQ(r.identifier, std::string("\x51\x52\x53\x54\x55\x56\x57\x58\x59\x5A"));
  EXPECT_EQ(r.reserved90[1], 92);
}

TEST(RecordsTest, MarriageAndNameFieldsSitAtTheirOffsets) {
  MarriageRecord m = DecodeMarriage(CountingBytes(kMarriageRecordSize));
  EXPECT_EQ(m.husband, Le(0));
  EXPECT_EQ(m.wife, Le(2));
  EXPECT_EQ(m.firstChild, Le(4));
  EXPECT_EQ(m.reserved6[0], 7);
  EXPECT_EQ(m.reserved6[16], 23);
  EXPECT_EQ(m.husbandNextMarriage, Le(23));
  EXPECT_EQ(m.wifeNextMarriage, Le(25));
  EXPECT_EQ(m.reserved27, 28);

  NameRecord n = DecodeName(CountingBytes(kNameRecordSize));
  EXPECT_EQ(n.left, Le(0));
  // Dropping the first two of 19 counting bytes leaves offsets 2 to 18, the 17 text bytes between
  // the two links.
  EXPECT_EQ(n.text, CountingBytes(19).substr(2));
  EXPECT_EQ(n.right, Le(19));
}

TEST(RecordsTest, NumbersAreSignedLittleEndian) {
  // Lengths are passed with the literals because one of them begins with a zero byte, which would
  // otherwise end the string at once.
  struct Case {
    std::string bytes;
    std::int16_t value;
  } cases[] = {
      {std::string("\x34\x12", 2), 4660},
      {std::string("\x00\x80", 2), -32768},
      {std::string("\xFF\xFF", 2), -1},
      {std::string("\xFF\x7F", 2), 32767},
  };
  for (const auto& c : cases) {
    // Two bytes are enough here: the husband is the first field, and the other 26 bytes read as
    // zero.
    MarriageRecord m = DecodeMarriage(c.bytes);
    EXPECT_EQ(m.husband, c.value);
    EXPECT_EQ(EncodeMarriage(m).substr(0, 2), c.bytes);
  }
}

TEST(RecordsTest, ShortInputReadsAsZeros) {
  EXPECT_EQ(DecodeIndividual(""), IndividualRecord());
  EXPECT_EQ(EncodeIndividual(IndividualRecord()), std::string(kIndividualRecordSize, '\0'));
  EXPECT_EQ(DecodeMarriage(""), MarriageRecord());
  EXPECT_EQ(DecodeName(""), NameRecord());
  // The input ends inside the second number: 06 is its low byte and the absent high byte reads as
  // zero, so the wife is 6.
  MarriageRecord m = DecodeMarriage(std::string("\x05\x00\x06", 3));
  EXPECT_EQ(m.husband, 5);
  EXPECT_EQ(m.wife, 6);
  EXPECT_EQ(m.firstChild, 0);
}

TEST(RecordsTest, NodeTextEndsAtTheFirstZeroByteOrFillsTheField) {
  NameRecord smith;
  smith.text = std::string("SMITH") + std::string(12, '\0');
  EXPECT_EQ(NodeText(smith), "SMITH");

  // Seventeen letters and no terminator: the text is all of them, and the
  // right link after them is no part of it.
  std::string bytes = std::string("\x00\x00", 2) + "ABCDEFGHIJKLMNOPQ" + "RS";
  NameRecord full = DecodeName(bytes);
  EXPECT_EQ(NodeText(full), "ABCDEFGHIJKLMNOPQ");
  // R is the low byte, so the link is 0x52 | 0x53 << 8 = 0x5352.
  EXPECT_EQ(full.right, 'R' | ('S' << 8));
}

TEST(RecordsTest, EncodingFillsShortTextsAndCutsLongOnes) {
  NameRecord name;
  name.text = "Ann";
  EXPECT_EQ(EncodeName(name).substr(2, 17), "Ann" + std::string(14, '\0'));
  IndividualRecord person;
  // A default identifier is ten zero bytes and already full, so no blanks are put in.
  EXPECT_EQ(EncodeIndividual(person).substr(80, 10), std::string(10, '\0'));
  person.identifier = "AB";
  EXPECT_EQ(EncodeIndividual(person).substr(80, 10), "AB        ");
  person.identifier = "ABCDEFGHIJKL";
  // A long identifier that was not cut would push the last two reserved bytes out of place and
  // make the record longer than 92.
  EXPECT_EQ(EncodeIndividual(person).size(), kIndividualRecordSize);
  EXPECT_EQ(EncodeIndividual(person).substr(80, 10), "ABCDEFGHIJ");
}

}  // namespace
}  // namespace kinspan
