/*
 * Packs GEDCOM record trees into byte strings and rebuilds them on demand. Add writes a record to
 * scratch_, appends it to a chunk and notes the place; Get starts a Reader at that place. The
 * bytes carry no field names or end marks, so PutNode and Reader::Node must agree on the order of
 * fields.
 */
#include "import/packed_records.h"

#include <algorithm>
#include <string_view>

namespace kinspan {

namespace {

// Seven bits a byte, low bits first; the high bit says more follow.
void PutNumber(std::size_t value, std::string& out) {
  // 300 is written as 0xAC 0x02: its low seven bits, 0x2C, with the high bit set, then 300 >> 7 =
  // 2. Zero skips the loop and still takes one byte.
  while (value >= 0x80) {
    out.push_back(static_cast<char>((value & 0x7F) | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

void PutText(const std::string& text, std::string& out) {
  // The length in front lets a text hold any byte, zero included.
  PutNumber(text.size(), out);
  out += text;
}

void PutNode(const GedcomNode& node, std::string& out) {
  PutNumber(static_cast<std::size_t>(node.line), out);
  PutText(node.xref, out);
  PutText(node.tag, out);
  PutText(node.value, out);
  PutNumber(node.children.size(), out);
  for (const GedcomNode& child : node.children) PutNode(child, out);
}

class Reader {
 public:
  Reader(std::string_view bytes, std::size_t offset) : bytes_(bytes), at_(offset) {}

  GedcomNode Node() {
    GedcomNode node;
    node.line = static_cast<int>(Number());
    node.xref = Text();
    node.tag = Text();
    node.value = Text();
    node.children.resize(Number());
    for (GedcomNode& child : node.children) child = Node();
    return node;
  }

 private:
  std::size_t Number() {
    std::size_t value = 0;
    for (int shift = 0;; shift += 7) {
      const auto byte = static_cast<unsigned char>(bytes_[at_++]);
      // Widening before the shift keeps high bits that would not fit in an int.
      value |= static_cast<std::size_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
  }
  std::string Text() {
    const std::size_t length = Number();
    std::string text(bytes_.substr(at_, length));
    at_ += length;
    return text;
  }

  std::string_view bytes_;
  std::size_t at_;
};

}  // namespace

std::size_t PackedRecords::Add(const GedcomNode& record) {
  scratch_.clear();
  PutNode(record, scratch_);
  // A record goes whole into one chunk; one larger than a chunk gets its own.
  if (chunks_.empty() || chunks_.back().size() + scratch_.size() > chunks_.back().capacity()) {
    chunks_.emplace_back();
    // Reserving the full size up front means later appends stay within capacity and do not move
    // the bytes.
    chunks_.back().reserve(std::max(kChunkBytes, scratch_.size()));
  }
  std::string& chunk = chunks_.back();
  // The offset is the chunk's size before the append, which is where this record will begin.
  where_.push_back({static_cast<std::uint32_t>(chunks_.size() - 1),
                    static_cast<std::uint32_t>(chunk.size())});
  chunk += scratch_;
  return where_.size() - 1;
}

GedcomNode PackedRecords::Get(std::size_t number) const {
  const Place place = where_[number];
  return Reader(chunks_[place.chunk], place.offset).Node();
}

}  // namespace kinspan
