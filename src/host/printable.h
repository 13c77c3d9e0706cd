#ifndef KINSPAN_HOST_PRINTABLE_H_
#define KINSPAN_HOST_PRINTABLE_H_

#include <string>
#include <string_view>

namespace kinspan {

// The text with every control byte (below 0x20, and 0x7f) written as
// "\xNN" in lower-case hex, so that bytes quoted from a file cannot move
// the cursor or change the terminal. Other bytes, backslash included, are
// kept as they are.
std::string EscapeControlBytes(std::string_view text);

}  // namespace kinspan

#endif  // KINSPAN_HOST_PRINTABLE_H_
