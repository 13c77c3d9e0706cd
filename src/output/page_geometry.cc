/*
 * Gives the codes that switch compressed print on and off as strings, or empty ones when it is not
 * in use.
 */
#include "output/page_geometry.h"

#include <algorithm>

namespace kinspan {

namespace {

std::string CodeBytes(const std::array<std::uint8_t, 5>& codes, std::int16_t count) {
  // A count of 9 becomes 5 and -2 becomes 0, keeping the copy inside the array.
  std::size_t used = static_cast<std::size_t>(std::clamp<int>(count, 0, 5));
  return std::string(codes.begin(), codes.begin() + used);
}

}  // namespace

std::string CompressOnBytes(const PageGeometry& geometry) {
  if (!geometry.compressedPrint()) return "";
  return CodeBytes(geometry.compressOnCodes, geometry.compressOnCount);
}

std::string CompressOffBytes(const PageGeometry& geometry) {
  if (!geometry.compressedPrint()) return "";
  return CodeBytes(geometry.compressOffCodes, geometry.compressOffCount);
}

}  // namespace kinspan
