#ifndef KINSPAN_HOST_LINE_INPUT_H_
#define KINSPAN_HOST_LINE_INPUT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "host/console.h"

namespace kinspan {

// One edited line of keyboard input at the cursor, as BASIC's line editor
// did it: typed characters are echoed, Backspace takes the last one back,
// Enter ends the line and moves to the next one. The cursor shows while
// the line is typed and is as it was afterwards. Returns CP437 bytes.
std::string ReadLine(Console& console);

// A number asked for with `prompt` followed by "? ": the answer is read as
// one edited line; a line that is not a whole number is answered with
// "Redo from start" on the next line and the question is asked again
// there. An empty line gives 0.
std::int32_t ReadNumber(Console& console, std::string_view prompt);

}  // namespace kinspan

#endif  // KINSPAN_HOST_LINE_INPUT_H_
