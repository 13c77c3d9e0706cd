/*
 * Checks when the codes for compressed print are given and how an out-of-range count is cut.
 */
#include "output/page_geometry.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(PageGeometryTest, CompressedCodesOnlyWhenOnAndNeverMoreThanFive) {
  PageGeometry geometry;
  geometry.compressOnCodes = {27, 15, 1, 2, 3};
  geometry.compressOnCount = 2;
  EXPECT_EQ(CompressOnBytes(geometry), "");
  EXPECT_EQ(CompressOffBytes(geometry), "");
  geometry.compressed = -1;
  EXPECT_EQ(CompressOnBytes(geometry), "\x1B\x0F");
  // The test sets no off codes, so this is the default 18.
  EXPECT_EQ(CompressOffBytes(geometry), "\x12");
  geometry.compressOnCount = 9;
  // A count of 9 gives all five codes and no more.
  EXPECT_EQ(CompressOnBytes(geometry), std::string("\x1B\x0F\x01\x02\x03"));
  geometry.compressOnCount = -2;
  EXPECT_EQ(CompressOnBytes(geometry), "");
  geometry.compressOffCount = 0;
  EXPECT_EQ(CompressOffBytes(geometry), "");
}

}  // namespace
}  // namespace kinspan
