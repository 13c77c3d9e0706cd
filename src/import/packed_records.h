#ifndef KINSPAN_IMPORT_PACKED_RECORDS_H_
#define KINSPAN_IMPORT_PACKED_RECORDS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "import/gedcom_lines.h"

namespace kinspan {

// GEDCOM records kept as bytes while the rest of the file is read, each
// node its line number, xref, tag, value and child count, so that a record
// costs about the bytes of its lines instead of a tree of strings; a
// record is unpacked again when it is read.
class PackedRecords {
 public:
  // Keeps `record`; returns its number, counting from 0.
  std::size_t Add(const GedcomNode& record);
  // Record `number` as it was added.
  GedcomNode Get(std::size_t number) const;
  std::size_t size() const { return where_.size(); }

 private:
  struct Place {
    std::uint32_t chunk = 0;
    std::uint32_t offset = 0;
  };
  // Records are added to the last chunk while they fit in it, so the bytes
  // are never copied to grow one buffer.
  static constexpr std::size_t kChunkBytes = 1 << 20;

  std::vector<std::string> chunks_;
  std::vector<Place> where_;
  std::string scratch_;  // the record being added
};

}  // namespace kinspan

#endif  // KINSPAN_IMPORT_PACKED_RECORDS_H_
