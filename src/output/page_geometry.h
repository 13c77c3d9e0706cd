#ifndef KINSPAN_OUTPUT_PAGE_GEOMETRY_H_
#define KINSPAN_OUTPUT_PAGE_GEOMETRY_H_

#include <array>
#include <cstdint>
#include <string>

namespace kinspan {

// How printed pages are laid out, in lines and character cells, with the
// codes the user set for compressed print. The fields and their defaults
// are those of the configuration record.
struct PageGeometry {
  std::int16_t compressed = 0;  // -1 on, 0 off
  std::array<std::uint8_t, 5> compressOnCodes{15, 255, 255, 255, 255};
  std::array<std::uint8_t, 5> compressOffCodes{18, 255, 255, 255, 255};
  std::int16_t compressOnCount = 1;
  std::int16_t compressOffCount = 1;
  std::int16_t topMargin = 6;
  std::int16_t bottomMargin = 6;
  std::int16_t leftMargin = 0;
  std::int16_t rightMargin = 0;
  std::int16_t paperHeight = 66;
  std::int16_t paperWidth = 80;

  bool compressedPrint() const { return compressed != 0; }
};

// The codes that switch compressed print on (or off): the first count bytes
// (at most the five the geometry holds, none for a negative count) when
// compressed print is on, else none.
std::string CompressOnBytes(const PageGeometry& geometry);
std::string CompressOffBytes(const PageGeometry& geometry);

}  // namespace kinspan

#endif  // KINSPAN_OUTPUT_PAGE_GEOMETRY_H_
