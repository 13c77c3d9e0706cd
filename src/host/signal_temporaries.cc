/*
 * Creates temporary files and records their names in a table that a signal handler walks to delete
 * them. Creating and recording happen with the ending signals blocked on the calling thread, so
 * one that arrives in between is delivered after the name is armed. The slot's atomic state is
 * what the creating threads and the handler agree on.
 */
#include "host/signal_temporaries.h"

#include <limits.h>
#include <pthread.h>
#include <stdlib.h>
#include <unistd.h>

#include <fcntl.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace kinspan {

namespace {

// A fixed table, so the handler needs no allocation and no lock: a slot
// is taken (kFree to kFilling), given its name, then kArmed; the
// handler reads only kArmed slots.
enum SlotState : int { kFree = 0, kFilling = 1, kArmed = 2 };
constexpr std::size_t kSlots = 16;

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX] = {};
};

std::array<Slot, kSlots> gSlots;
// An atomic built on a lock could deadlock if the handler interrupted the thread holding it.
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

int TakeSlot() {
  for (std::size_t i = 0; i < kSlots; ++i) {
    // A failed exchange overwrites this with the state it found, so it is set anew for each slot.
    int expected = kFree;
    if (gSlots[i].state.compare_exchange_strong(expected, kFilling)) return static_cast<int>(i);
  }
  return -1;
}

// Holds back the signals that end the program on this thread while alive.
class HeldSignals {
 public:
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : kEndingSignals) sigaddset(&held, signal);
    // The old mask is kept and later restored whole, so a signal the caller had already blocked
    // stays blocked.
    pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~HeldSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;

 private:
  sigset_t previous_{};
};

void OnEndingSignal(int signal) {
  RemoveSignalTemporaries();
  RaiseWithDefaultAction(signal);
}

}  // namespace

int SignalSafeTemporary::Create(std::string* pattern, int flags) {
  HeldSignals held;
  const int fd = mkostemp(pattern->data(), flags);
  // The name is final only now, as mkostemp writes it over the pattern's X characters.
  if (fd >= 0) Arm(*pattern);
  return fd;
}

int SignalSafeTemporary::CreateAt(int directory, const std::string& directoryPath,
                                  const std::string& name, int flags, unsigned mode) {
  HeldSignals held;
  const int fd = openat(directory, name.c_str(), O_CREAT | O_EXCL | flags, mode);
  // O_EXCL makes the open fail on an existing file, so a file this call did not create is never
  // armed for removal.
  if (fd >= 0) Arm(directoryPath + "/" + name);
  return fd;
}

void SignalSafeTemporary::Arm(const std::string& path) {
  if (slot_ >= 0 || path.size() >= PATH_MAX) return;
  slot_ = TakeSlot();
  if (slot_ < 0) return;
  Slot& taken = gSlots[static_cast<std::size_t>(slot_)];
  std::memcpy(taken.path, path.c_str(), path.size() + 1);
  // Arming comes after the copy, so a handler on any thread that sees kArmed also sees the full
  // path.
  taken.state.store(kArmed);
}

SignalSafeTemporary::~SignalSafeTemporary() {
  if (slot_ >= 0) gSlots[static_cast<std::size_t>(slot_)].state.store(kFree);
}

void RaiseWithDefaultAction(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  // The default action must be in place before the raise, or the signal would come back to the
  // same handler.
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

void RemoveSignalTemporaries() {
  // The interrupted code may be about to read errno, which a failing unlink would change.
  const int saved = errno;
  for (Slot& slot : gSlots) {
    if (slot.state.load() == kArmed) unlink(slot.path);
  }
  errno = saved;
}

void InstallTemporaryRemovingSignalHandlers() {
  for (int signal : kEndingSignals) {
    struct sigaction previous {};
    if (sigaction(signal, nullptr, &previous) != 0) continue;
    // A handler already there keeps its signal, as does an ignored signal.
    if ((previous.sa_flags & SA_SIGINFO) != 0 || previous.sa_handler != SIG_DFL) continue;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (int other : kEndingSignals) sigaddset(&action.sa_mask, other);
    sigaction(signal, &action, nullptr);
  }
}

}  // namespace kinspan
