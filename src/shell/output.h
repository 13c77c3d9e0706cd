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

// A failure the user must hear of: one line on row 23 in the message
// colours, naming what failed and why, answered by any key; the row is
// blanked again afterwards.
void ShowFailure(Session& session, const Status& status);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_OUTPUT_H_
