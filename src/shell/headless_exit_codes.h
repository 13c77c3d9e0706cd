#ifndef KINSPAN_SHELL_HEADLESS_EXIT_CODES_H_
#define KINSPAN_SHELL_HEADLESS_EXIT_CODES_H_

namespace kinspan {

// Exit codes.
inline constexpr int kHeadlessAllWritten = 0;
// A RIN out of range or deleted, a batch line skipped, a report or an
// answer that could not be written; nobody found, B not related to A.
inline constexpr int kHeadlessSomeNotWritten = 1;
inline constexpr int kHeadlessBadUse = 2;  // bad arguments, no readable database
// --list, --find or --relate met a record it could not read (a file cut
// short, a link past the end): whatever it found, it could not look at
// everything.
inline constexpr int kHeadlessDatabaseNotWhole = 3;

}  // namespace kinspan

#endif  // KINSPAN_SHELL_HEADLESS_EXIT_CODES_H_
