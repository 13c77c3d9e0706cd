/*
 * Asks isatty about a descriptor; an error counts as no.
 */
#include "host/terminal_check.h"

#include <unistd.h>

namespace kinspan {

bool IsTerminal(int fd) { return isatty(fd) == 1; }

}  // namespace kinspan
