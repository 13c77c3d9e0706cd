/*
 * Saves the modes of standard input and, when a handled signal arrives, writes a reset sequence to
 * standard output and puts those modes back before the signal is raised again. The functions share
 * one global record, since a signal handler is passed no pointer of its own. Installing and arming
 * are separate steps: a handler that finds nothing armed leaves the terminal alone.
 */
#include "host/terminal_restore.h"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <iterator>

#include "host/signal_temporaries.h"

namespace kinspan {

namespace {

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                   SIGSEGV, SIGBUS,  SIGFPE, SIGILL};
constexpr std::size_t kSignalCount = std::size(kHandledSignals);

// Read by the signal handler, which makes only async-signal-safe calls.
struct Restoration {
  termios saved{};
  bool haveSaved = false;
  char sequence[1024] = {};
  std::size_t length = 0;
  struct sigaction previous[kSignalCount] = {};
  bool installed[kSignalCount] = {};
};

Restoration gRestoration;
volatile std::sig_atomic_t gArmed = 0;

void OnSignal(int signal) {
  RemoveSignalTemporaries();
  if (gArmed) {
    // Cleared before the write, so that a second pass through the handler does not send the
    // sequence again.
    gArmed = 0;
    ssize_t ignored = write(STDOUT_FILENO, gRestoration.sequence, gRestoration.length);
    (void)ignored;
    RestoreTerminalModes();
  }
  RaiseWithDefaultAction(signal);
}

}  // namespace

void SaveTerminalModes() {
  gRestoration.haveSaved = tcgetattr(STDIN_FILENO, &gRestoration.saved) == 0;
}

void RestoreTerminalModes() {
  // Does nothing when tcgetattr failed, as it does when standard input is not a terminal.
  if (gRestoration.haveSaved) tcsetattr(STDIN_FILENO, TCSANOW, &gRestoration.saved);
}

void InstallRestoringSignalHandlers() {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    gRestoration.installed[i] = false;
    if (sigaction(kHandledSignals[i], nullptr, &gRestoration.previous[i]) != 0) continue;
    const struct sigaction& previous = gRestoration.previous[i];
    // The SA_SIGINFO flag is tested first because it decides whether sa_handler is the member in
    // use.
    if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Each handled signal is blocked while the handler runs, so another one sent meanwhile waits
    // for the restoring to finish.
    for (int other : kHandledSignals) sigaddset(&action.sa_mask, other);
    gRestoration.installed[i] = sigaction(kHandledSignals[i], &action, nullptr) == 0;
  }
}

void RemoveRestoringSignalHandlers() {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    // Only handlers installed here are replaced; the rest were never touched.
    if (gRestoration.installed[i]) {
      sigaction(kHandledSignals[i], &gRestoration.previous[i], nullptr);
    }
    gRestoration.installed[i] = false;
  }
}

void ArmRestoration(std::string_view resetSequence) {
  // Disarmed during the copy, so that a signal in between cannot write a half-filled sequence.
  gArmed = 0;
  std::size_t length = std::min(resetSequence.size(), sizeof gRestoration.sequence);
  resetSequence.copy(gRestoration.sequence, length);
  gRestoration.length = length;
  gArmed = 1;
}

void DisarmRestoration() { gArmed = 0; }

bool RestorationArmed() { return gArmed != 0; }

}  // namespace kinspan
