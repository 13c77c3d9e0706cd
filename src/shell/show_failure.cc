/*
 * Passes the status's message, with the key prompt added, to ShowRowMessage on the session's
 * console and in its colours.
 */
#include "shell/show_failure.h"

#include "tui/message_row.h"

namespace kinspan {

void ShowFailure(Session& session, const Status& status) {
  ShowRowMessage(session.host.console, status.message() + "  Hit any key",
                 {session.messageColours, session.normalColours, 0, 0});
}

}  // namespace kinspan
