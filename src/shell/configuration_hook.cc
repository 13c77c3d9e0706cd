/*
 * Loads a directory's KINSPN.CFG into the session; when the read fails, the reason is shown and
 * the settings stay as they were.
 */
#include "shell/configuration_hook.h"

#include "shell/configuration.h"
#include "shell/output.h"

namespace kinspan {

void LoadDirectoryConfiguration(Session& session, const std::string& directory) {
  Status loaded = LoadConfiguration(session.host.files, directory, &session.settings);
  if (!loaded.ok()) {
    ShowFailure(session, Status::Failure(std::string(kConfigurationFileName) +
                                         " not read: " + loaded.message()));
  }
}

}  // namespace kinspan
