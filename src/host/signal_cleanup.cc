/*
 * Keeps a fixed table of paths that a signal handler deletes before passing the signal on. The
 * first registration installs the handler and the end of the last one puts the earlier actions
 * back. The handler may interrupt the constructor between two statements, so a slot's path and
 * kind are written before the slot is marked used.
 */
#include "host/signal_cleanup.h"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>
#include <iterator>

namespace kinspan {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::size_t kSignalCount = std::size(kSignals);
constexpr int kSlots = 16;

struct Slot {
  char path[PATH_MAX] = {};
  bool directory = false;
  // The handler reads and clears this while it interrupts ordinary code, hence the volatile
  // sig_atomic_t.
  volatile std::sig_atomic_t used = 0;
};

Slot gSlots[kSlots];
int gRegistered = 0;  // changed outside the handler only
struct sigaction gPrevious[kSignalCount] = {};
bool gInstalled[kSignalCount] = {};

void RemoveRegistered() {
  // Files need a pass of their own because rmdir fails on a directory that still holds something.
  for (bool directories : {false, true}) {
    for (Slot& slot : gSlots) {
      if (slot.used == 0 || slot.directory != directories) continue;
      if (directories) {
        rmdir(slot.path);
      } else {
        unlink(slot.path);
      }
      slot.used = 0;
    }
  }
}

void OnSignal(int signal) {
  RemoveRegistered();
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] != signal || !gInstalled[i]) continue;
    const struct sigaction& previous = gPrevious[i];
    if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
        previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
      return;
    }
  }
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);  // delivered, with its default action, once this returns
}

// Handlers go where a signal would end the program: over the default
// action, or over a plain handler, which is called after the cleanup.
void Install() {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    gInstalled[i] = false;
    if (sigaction(kSignals[i], nullptr, &gPrevious[i]) != 0) continue;
    const struct sigaction& previous = gPrevious[i];
    if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Blocking all four keeps a second signal from interrupting the cleanup or the earlier handler
    // it calls.
    for (int other : kSignals) sigaddset(&action.sa_mask, other);
    gInstalled[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

void Uninstall() {
  for (std::size_t i = 0; i < kSignalCount; ++i) {
    if (gInstalled[i]) sigaction(kSignals[i], &gPrevious[i], nullptr);
    gInstalled[i] = false;
  }
}

}  // namespace

SignalCleanup::SignalCleanup(const std::string& hostPath, bool directory) {
  std::string path = hostPath;
  // The path is made absolute now, so a later change of working directory cannot point the handler
  // at another file.
  if (!path.empty() && path.front() != '/') {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd) == nullptr) return;
    path = std::string(cwd) + "/" + path;
  }
  // A path of exactly PATH_MAX characters is refused too, as its terminating null would not fit.
  if (path.empty() || path.size() >= PATH_MAX) return;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = gSlots[i];
    if (slot.used != 0) continue;
    std::memcpy(slot.path, path.c_str(), path.size() + 1);
    slot.directory = directory;
    if (gRegistered++ == 0) Install();
    slot.used = 1;
    slot_ = i;
    return;
  }
}

SignalCleanup::~SignalCleanup() {
  if (slot_ < 0) return;
  // The slot is released while the handler is still installed, so a signal arriving here no longer
  // removes this path.
  gSlots[slot_].used = 0;
  if (--gRegistered == 0) Uninstall();
}

}  // namespace kinspan
