/*
 * Runs EscapeControlBytes over a table of raw inputs and the exact text expected for each,
 * covering plain text, controls, valid UTF-8 and several kinds of broken UTF-8.
 */
#include "text/printable.h"

#include <gtest/gtest.h>

namespace kinspan {
namespace {

TEST(EscapeControlBytesTest, ControlBytesAreShownAndTextIsKept) {
  struct Case {
    // A std::string, not a char pointer, so that the case with a zero byte inside keeps all its
    // three bytes.
    std::string text;
    std::string shown;
  };
  // Some literals are split after a hex escape, since the escape would otherwise take in the
  // digits 31 that follow.
  for (const Case& c : std::vector<Case>{
           {"12 abc", "12 abc"},
           {"C:\\PAF\\x", "C:\\PAF\\x"},
           {"\x1b[2J12", "\\x1b[2J12"},
           {std::string("a\0b", 3), "a\\x00b"},
           {"tab\there\r", "tab\\x09here\\x0d"},
           {"del\x7f", "del\\x7f"},
           {"Ren\xc3\xa9 \xe2\x94\x80", "Ren\xc3\xa9 \xe2\x94\x80"},  // UTF-8 kept
           {"\xc2\x9b" "31m", "\\xc2\\x9b31m"},                       // C1 CSI in UTF-8
           {"\x9b" "31m", "\\x9b31m"},                                // C1 CSI as a byte
           {"\x82t\xe9", "\\x82t\\xe9"},                              // code page bytes
           {"\xe2\x94", "\\xe2\\x94"},                                // cut short
           {"\xc0\xaf", "\\xc0\\xaf"},                                // overlong
       }) {
    EXPECT_EQ(EscapeControlBytes(c.text), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace kinspan
