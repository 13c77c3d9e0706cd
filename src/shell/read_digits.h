#ifndef KINSPAN_SHELL_READ_DIGITS_H_
#define KINSPAN_SHELL_READ_DIGITS_H_

#include <string>

#include "host/console.h"

namespace kinspan {

// Up to three digits typed at the cursor and echoed: Enter ends early, the
// third digit ends by itself, any other key rings the bell. One or two
// digits come back padded with leading zeros ("007"); nothing typed gives
// the empty text.
std::string ReadDigits(Console& console);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_READ_DIGITS_H_
