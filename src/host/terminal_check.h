#ifndef KINSPAN_HOST_TERMINAL_CHECK_H_
#define KINSPAN_HOST_TERMINAL_CHECK_H_

namespace kinspan {

// Whether the file descriptor is a terminal, which a person watches.
bool IsTerminal(int fd);

}  // namespace kinspan

#endif  // KINSPAN_HOST_TERMINAL_CHECK_H_
