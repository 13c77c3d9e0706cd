#ifndef KINSPAN_HOST_TERMINAL_RESTORE_H_
#define KINSPAN_HOST_TERMINAL_RESTORE_H_

#include <string_view>

namespace kinspan {

// Giving the terminal back on every way out, signals included. Standard
// input's modes are saved before the terminal is taken over; while armed,
// a signal that would end the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
// and SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL of a crash) removes the
// files written aside (see signal_temporaries.h), writes the reset
// sequence, puts the modes back and then takes its default course.

void SaveTerminalModes();
void RestoreTerminalModes();

// Handlers go only where a signal would end the program outright: one
// the parent ignores stays ignored, a handler set by someone else stays.
void InstallRestoringSignalHandlers();
void RemoveRestoringSignalHandlers();

// The bytes that reset the terminal, written from a signal handler.
void ArmRestoration(std::string_view resetSequence);
void DisarmRestoration();
bool RestorationArmed();

}  // namespace kinspan

#endif  // KINSPAN_HOST_TERMINAL_RESTORE_H_
