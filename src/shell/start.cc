#include "shell/start.h"

namespace kinspan {

// The menu comes with the choice of the starting individual; until then
// the program goes straight back to the output location menu.
MainState RunStartingIndividualMenu(Session& /*session*/) { return MainState::OutputLocationMenu; }

}  // namespace kinspan
