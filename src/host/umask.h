#ifndef KINSPAN_HOST_UMASK_H_
#define KINSPAN_HOST_UMASK_H_

#include <sys/types.h>

#include <optional>
#include <string_view>

namespace kinspan {

// The process's file mode creation mask, read without changing it, so
// that no other thread can create a file under a cleared mask meanwhile.
// Comes from /proc/self/status; where that is missing, umask() is set and
// put back, which is only safe while one thread runs.
mode_t CurrentUmask();

// The mask on the "Umask:" line of /proc/self/status text.
std::optional<mode_t> UmaskFromProcStatus(std::string_view status);

}  // namespace kinspan

#endif  // KINSPAN_HOST_UMASK_H_
