#ifndef KINSPAN_SHELL_HEADLESS_EXIT_CODES_H_
#define KINSPAN_SHELL_HEADLESS_EXIT_CODES_H_

namespace kinspan {

// Exit codes.
inline constexpr int kHeadlessAllWritten = 0;
// A RIN out of range or deleted, a batch line skipped, or a report that
// could not be written.
inline constexpr int kHeadlessSomeNotWritten = 1;
inline constexpr int kHeadlessBadUse = 2;  // bad arguments, no readable database

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_EXIT_CODES_H_
