#ifndef KINSPAN_SHELL_CONFIGURATION_HOOK_H_
#define KINSPAN_SHELL_CONFIGURATION_HOOK_H_

#include <string>

#include "shell/session.h"

namespace kinspan {

// Loads the printer values of `directory`'s KINSPN.CFG into the session's
// settings; called only when that file exists. What the file does not
// hold validly keeps the value in force; a file that cannot be read at all
// is reported on row 23.
void LoadDirectoryConfiguration(Session& session, const std::string& directory);

}  // namespace kinspan

#endif  // KINSPAN_SHELL_CONFIGURATION_HOOK_H_
