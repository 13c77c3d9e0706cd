#ifndef KINSPAN_SHELL_FILE_NAME_H_
#define KINSPAN_SHELL_FILE_NAME_H_

#include <string>

#include "host/console.h"

namespace kinspan {

// A file name typed at the cursor (see ReadLine), without the blanks
// before it: DOS never made a name that begins with one.
std::string ReadFileName(Console& console);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_FILE_NAME_H_
