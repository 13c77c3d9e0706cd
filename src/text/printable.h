#ifndef KINSPAN_TEXT_PRINTABLE_H_
#define KINSPAN_TEXT_PRINTABLE_H_

#include <string>
#include <string_view>

namespace kinspan {

// Text read from a file, made safe to quote on a terminal: each control
// byte (0x00 to 0x1F, 0x7F), each C1 control written in UTF-8 (C2 80 to
// C2 9F) and each byte that is not part of valid UTF-8 becomes \xHH, so
// no byte of the file reaches the terminal as a control code. Valid
// UTF-8 text, backslashes included, is kept as it is.
std::string EscapeControlBytes(std::string_view text);

}  // namespace kinspan

#endif  // KINSPAN_TEXT_PRINTABLE_H_
