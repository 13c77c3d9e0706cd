#ifndef KINSPAN_SHELL_START_H_
#define KINSPAN_SHELL_START_H_

#include "shell/session.h"

namespace kinspan {

// The Identify Starting Individual menu and its report runs. Returns the
// output location menu ("Change output") or the end.
MainState RunStartingIndividualMenu(Session& session);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_START_H_
