/*
 * Checks tidying, cutting, warnings and numbering through one pool and one log, whose counts build
 * up from step to step.
 */
#include "import/text_pool.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(TextPoolTest, TidiesCutsAndCountsDistinctTexts) {
  WarningLog log;
  TextPool pool;
  EXPECT_EQ(pool.Text(pool.Add("  Smith  ", 3, log)), "Smith");
  EXPECT_EQ(pool.Text(pool.Add("Smith", 4, log)), "Smith");
  // Case matters, so this is a second text.
  EXPECT_EQ(pool.Text(pool.Add("smith", 4, log)), "smith");
  EXPECT_EQ(pool.Text(pool.Add("", 5, log)), "");
  EXPECT_EQ(pool.size(), 2u);
  EXPECT_EQ(log.Total(), 0);

  // The text has 18 characters and loses its last.
  EXPECT_EQ(pool.Text(pool.Add("Massachusetts, USA", 9, log)), "Massachusetts, US");
  // A cut that ends on a blank leaves no blank at the end.
  EXPECT_EQ(pool.Text(pool.Add("Saint Mary of the Angels", 10, log)), "Saint Mary of the");
  EXPECT_EQ(pool.Text(pool.Add("Abcdefghijklmnop qrs", 11, log)), "Abcdefghijklmnop");
  EXPECT_EQ(log.Count(WarningKind::CutText), 3);
  EXPECT_EQ(log.warnings()[0].line, 9);
  // Smith, smith and the three cut texts; the empty one is not kept.
  EXPECT_EQ(pool.size(), 5u);
}

}  // namespace
}  // namespace kinspan
