/*
 * Checks EscapeControlBytes against a table of inputs and exact results, from empty text to bytes
 * above 0x7f.
 */
#include "host/printable.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(PrintableTest, ControlBytesAreEscapedAndTheRestKept) {
  struct Case {
    std::string_view text;
    std::string_view escaped;
  };
  // The NUL case gives its length, since a view made from the bare literal would stop at the NUL.
  const Case cases[] = {
      {"", ""},
      {"Ann Smith", "Ann Smith"},
      {"\x1b[2J", "\\x1b[2J"},
      {std::string_view("a\0b", 3), "a\\x00b"},
      {"tab\there\r\n", "tab\\x09here\\x0d\\x0a"},
      {"\x7f\x1f ~", "\\x7f\\x1f ~"},
      {"C:\\PAF \xc3\xa9 \x82", "C:\\PAF \xc3\xa9 \x82"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeControlBytes(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace kinspan
