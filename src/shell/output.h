#ifndef KINSPAN_SHELL_OUTPUT_H_
#define KINSPAN_SHELL_OUTPUT_H_

#include <string>

#include "host/status.h"
#include "shell/session.h"

namespace kinspan {

// The "What is the location of the output?" menu. Returns where the
// program goes next: the Identify Starting Individual menu, the database
// location menu ("Change directory" or Esc) or the end.
MainState RunOutputLocationMenu(Session& session);

// A failure the user must hear of: what failed and why, then "  Hit any
// key", on the message row in the message colours until a key is pressed.
// A message too long for the row keeps its end, where the reason is.
void ShowFailure(Session& session, const Status& status);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_OUTPUT_H_
