#ifndef KINSPAN_SHELL_SHOW_FAILURE_H_
#define KINSPAN_SHELL_SHOW_FAILURE_H_

#include "host/status.h"
#include "shell/session.h"

namespace kinspan {

// A failure the user must hear of: what failed and why, then "  Hit any
// key", on the message row in the message colours until a key is pressed.
// A message too long for the row keeps its end, where the reason is.
void ShowFailure(Session& session, const Status& status);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_SHOW_FAILURE_H_
