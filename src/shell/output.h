#ifndef KINSPAN_SHELL_OUTPUT_H_
#define KINSPAN_SHELL_OUTPUT_H_

#include "shell/session.h"

namespace kinspan {

// The "What is the location of the output?" menu. Returns where the
// program goes next: the Identify Starting Individual menu, the database
// location menu ("Change directory" or Esc) or the end.
MainState RunOutputLocationMenu(Session& session);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_OUTPUT_H_
