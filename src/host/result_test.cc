#include "host/result.h"

#include <gtest/gtest.h>

#include <string>

namespace kinspan {
namespace {

TEST(ResultTest, HoldsTheValueOrTheReason) {
  Result<int> value = 7;
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(value.value(), 7);
  EXPECT_EQ(value.value_or(-1), 7);
  EXPECT_TRUE(value.status().ok());

  Result<int> failure = Status::Failure("C:\\DB\\INDIV2.DAT: No such file or directory");
  EXPECT_FALSE(failure.ok());
  EXPECT_EQ(failure.value_or(-1), -1);
  EXPECT_EQ(failure.status().message(), "C:\\DB\\INDIV2.DAT: No such file or directory");
}

// A caller that passes on an Ok status by mistake must not be read as
// holding a value.
TEST(ResultTest, AnOkStatusWithoutAValueIsAFailure) {
  Result<std::string> empty = Status::Ok();
  EXPECT_FALSE(empty.ok());
  EXPECT_FALSE(empty.status().ok());
  EXPECT_EQ(empty.value_or("none"), "none");
}

}  // namespace
}  // namespace kinspan
