/*
 * Runs a shell command as a child process and feeds it a print job through one pipe, while a
 * second pipe collects its error output. Start sets up both pipes, Write sends bytes, and Finish
 * closes the input, reaps the child and turns its exit status into a result. The waiting loops
 * also drain the error pipe, so that a command blocked on its error output can go on. Start must
 * succeed before Write; Finish resets the descriptors and child_, which ends the running state.
 */
#include "host/print_command.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace kinspan {

namespace {

// Enough of the error output for its last lines.
constexpr std::size_t kErrorTailBytes = 4096;
constexpr int kMaxErrorLines = 3;
constexpr int kPollMilliseconds = 5;

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string LastErrorLines(std::string_view output) {
  std::vector<std::string_view> lines;
  while (!output.empty()) {
    std::size_t end = output.find('\n');
    std::string_view line = Trimmed(output.substr(0, end));
    if (!line.empty()) lines.push_back(line);
    output.remove_prefix(end == std::string_view::npos ? output.size() : end + 1);
  }
  std::string joined;
  // With five lines first is 2, so indexes 2, 3 and 4 are joined; with three or fewer it is 0.
  const std::size_t first = lines.size() > kMaxErrorLines ? lines.size() - kMaxErrorLines : 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    if (!joined.empty()) joined += ' ';
    for (char c : lines[i]) {
      joined += static_cast<unsigned char>(c) < ' ' || c == '\x7F' ? ' ' : c;
    }
  }
  return joined;
}

PrintCommand::~PrintCommand() {
  if (running()) (void)Finish();
}

Status PrintCommand::Start(const std::string& command, const std::string& shown) {
  shown_ = shown;
  errorTail_.clear();
  exited_ = false;
  stoppedReading_ = false;
  int in[2];
  int err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return Status::FromErrno("printer pipe", errno);
  if (::pipe2(err, O_CLOEXEC) != 0) {
    // close may overwrite errno, so the error of pipe2 is kept first.
    const int saved = errno;
    ::close(in[0]);
    ::close(in[1]);
    return Status::FromErrno("printer pipe", saved);
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The dup2 copies lose O_CLOEXEC and survive into the command. The originals close at exec, so
  // the command does not hold the write end of its own input and can see that input end.
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
  std::string text = command;
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  char* argv[] = {sh, dashC, text.data(), nullptr};
  pid_t pid = -1;
  int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  // The parent drops the command's ends: with in[0] open here a write would never give EPIPE, and
  // with err[1] open the error pipe would never reach its end.
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(err[1]);
  if (devNull >= 0) ::close(devNull);
  // posix_spawn returns the error number itself instead of setting errno.
  if (spawned != 0) {
    ::close(in[1]);
    ::close(err[0]);
    return Status::FromErrno(shown_, spawned);
  }
  // Neither end may block on the other: a command that fills its error
  // output before it reads must not stop the job.
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);
  ::fcntl(err[0], F_SETFL, O_NONBLOCK);
  child_ = pid;
  input_ = in[1];
  errors_ = err[0];
  return Status::Ok();
}

void PrintCommand::DrainErrors() {
  char buffer[1024];
  while (errors_ >= 0) {
    ssize_t got = ::read(errors_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      // End of file or a real error closes the pipe; EAGAIN only means that nothing is waiting
      // now.
      if (got == 0 || errno != EAGAIN) {
        ::close(errors_);
        errors_ = -1;
      }
      return;
    }
    errorTail_.append(buffer, static_cast<std::size_t>(got));
    // Keeps the newest bytes: 4000 held plus 1024 read makes 5024, so the oldest 928 go.
    if (errorTail_.size() > kErrorTailBytes) {
      errorTail_.erase(0, errorTail_.size() - kErrorTailBytes);
    }
  }
}

Status PrintCommand::Write(std::string_view bytes) {
  if (!running() || input_ < 0) return Status::Failure(shown_ + ": the print job is closed");
  while (!bytes.empty()) {
    ssize_t written = ::write(input_, bytes.data(), bytes.size());
    if (written >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN) {
      // The pipe is full. With no timeout, this wakes when the input has room or lost its reader,
      // or when error output arrives.
      pollfd fds[2] = {{input_, POLLOUT, 0}, {errors_, POLLIN, 0}};
      (void)::poll(fds, errors_ >= 0 ? 2 : 1, -1);
      DrainErrors();
      continue;
    }
    if (errno == EPIPE) {
      // How the command ended says more than the broken pipe.
      stoppedReading_ = true;
      // This gives a failure even after exit status 0, since stoppedReading_ rules out a whole
      // job. The job is then over, so a later Finish returns Ok.
      return Finish();
    }
    return Status::FromErrno(shown_, errno);
  }
  return Status::Ok();
}

int PrintCommand::WaitUntilRead() {
  for (;;) {
    DrainErrors();
    int unread = 0;
    if (::ioctl(input_, FIONREAD, &unread) != 0 || unread == 0) return 0;
    if (::waitpid(child_, &waitStatus_, WNOHANG) == child_) {
      // The child is reaped here, so WaitForExit must not wait for it again.
      exited_ = true;
      return unread;
    }
    // Once the error pipe is closed, poll watches nothing and is a plain 5 ms sleep.
    pollfd fd{errors_, POLLIN, 0};
    (void)::poll(&fd, errors_ >= 0 ? 1 : 0, kPollMilliseconds);
  }
}

void PrintCommand::WaitForExit() {
  while (!exited_) {
    const pid_t done = ::waitpid(child_, &waitStatus_, WNOHANG);
    if (done == child_ || (done < 0 && errno != EINTR)) {
      exited_ = true;
      break;
    }
    DrainErrors();
    pollfd fd{errors_, POLLIN, 0};
    (void)::poll(&fd, errors_ >= 0 ? 1 : 0, kPollMilliseconds);
  }
  // What is written by now; a process the command left behind holding its
  // error output is not waited for.
  DrainErrors();
}

Status PrintCommand::Finish() {
  if (!running()) return Status::Ok();
  bool whole = !stoppedReading_;
  if (input_ >= 0) {
    if (whole && WaitUntilRead() > 0) whole = false;
    ::close(input_);
    input_ = -1;
  }
  WaitForExit();
  if (errors_ >= 0) {
    ::close(errors_);
    errors_ = -1;
  }
  child_ = -1;
  return Outcome(whole);
}

Status PrintCommand::Outcome(bool wholeJob) const {
  const int status = waitStatus_;
  // 127 is the shell's status for a command it cannot find.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) {
    return Status::Failure(shown_ + ": command not found");
  }
  std::string why;
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    why = "failed with exit status " + std::to_string(WEXITSTATUS(status));
  } else if (!WIFEXITED(status)) {
    why = "ended by a signal";
  } else if (!wholeJob) {
    why = "the command did not take the whole job";
  } else {
    return Status::Ok();
  }
  if (const std::string lines = LastErrorLines(errorTail_); !lines.empty()) why += ": " + lines;
  return Status::Failure(shown_ + ": " + why);
}

}  // namespace kinspan
