#include "shell/configuration_hook.h"

namespace kinspan {

void LoadDirectoryConfiguration(Session& /*session*/, const std::string& /*directory*/) {}

}  // namespace kinspan
