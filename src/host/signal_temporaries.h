#ifndef KINSPAN_HOST_SIGNAL_TEMPORARIES_H_
#define KINSPAN_HOST_SIGNAL_TEMPORARIES_H_

#include <string>

namespace kinspan {

// Files written aside under a temporary name, to be renamed into place,
// that a signal ending the program must not leave behind.

// A temporary file made by mkostemp and known to the signal handlers
// while the object lives. The owner renames or removes the file; the
// object only forgets the name when it goes.
class SignalSafeTemporary {
 public:
  SignalSafeTemporary() = default;
  ~SignalSafeTemporary();
  SignalSafeTemporary(const SignalSafeTemporary&) = delete;
  SignalSafeTemporary& operator=(const SignalSafeTemporary&) = delete;

  // mkostemp(pattern, flags), once: the descriptor, or -1 with errno set.
  // The signals that end the program are held back on this thread until
  // the name is known, so none of them can leave the file unnamed. Past
  // 16 files alive at once, or a name too long, the file is made without
  // the protection.
  int Create(std::string* pattern, int flags);
  // openat(directory, name, O_CREAT | O_EXCL | flags, mode), once, under
  // the same protection as Create; `directoryPath` names the directory
  // for the handler, which removes directoryPath/name.
  int CreateAt(int directory, const std::string& directoryPath, const std::string& name, int flags,
               unsigned mode);

 private:
  // Makes `path` known to the handlers; the signals are held by the caller.
  void Arm(const std::string& path);

  int slot_ = -1;
};

// Removes every temporary file that is known now. Async-signal-safe.
void RemoveSignalTemporaries();

// Gives `signal` its default action and raises it again: from a handler,
// it is delivered with that action once the handler returns, so the
// parent sees the program ended by it. Async-signal-safe.
void RaiseWithDefaultAction(int signal);

// For a program without a terminal to give back: on SIGINT, SIGTERM,
// SIGHUP and SIGQUIT, the known temporaries are removed and the signal
// then takes its default course, so the parent sees the program ended by
// it (a shell reports SIGINT as status 130). A signal the parent ignores
// stays ignored.
void InstallTemporaryRemovingSignalHandlers();

}  // namespace kinspan

#endif  // KINSPAN_HOST_SIGNAL_TEMPORARIES_H_
