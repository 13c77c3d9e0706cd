#include "host/real_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace kinspan {

RealPrinter::RealPrinter(std::string destination) : destination_(std::move(destination)) {}

RealPrinter::~RealPrinter() {
  // A destructor cannot report; a caller that wants the reason closes first.
  if (fd_ >= 0) (void)Close();
}

std::string PrinterFromEnvironment() {
  const char* value = std::getenv("KINSPAN_PRINTER");
  return (value && *value) ? value : kDefaultPrinter;
}

Status RealPrinter::Open() {
  // A job left open is given up; how it ended is no concern of the new one.
  if (fd_ >= 0) (void)Close();
  failure_ = Status::Ok();
  if (IsCommand()) return StartCommand();
  fd_ = ::open(destination_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) return Status::FromErrno(destination_, errno);
  return Status::Ok();
}

Status RealPrinter::StartCommand() {
  int pipeFds[2];
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return Status::FromErrno("printer pipe", errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[0], STDIN_FILENO);
  int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devNull >= 0) {
    // The spooler's chatter ("request id is ...") would land on the screen.
    posix_spawn_file_actions_adddup2(&actions, devNull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devNull, STDERR_FILENO);
  }
  std::string command = destination_.substr(1);
  char sh[] = "/bin/sh";
  char dashC[] = "-c";
  char* argv[] = {sh, dashC, command.data(), nullptr};
  pid_t pid = -1;
  int err = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[0]);
  if (devNull >= 0) ::close(devNull);
  if (err != 0) {
    ::close(pipeFds[1]);
    return Status::FromErrno(destination_, err);
  }
  child_ = pid;
  fd_ = pipeFds[1];
  return Status::Ok();
}

Status RealPrinter::Write(std::string_view bytes) {
  if (fd_ < 0) {
    if (Status status = Open(); !status.ok()) return status;
  }
  if (!failure_.ok()) return failure_;
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      // A command that stopped reading says more by how it ended.
      failure_ = (errno == EPIPE && child_ > 0) ? CommandEnded()
                                                : Status::FromErrno(destination_, errno);
      return failure_;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Status::Ok();
}

Status RealPrinter::Close() {
  if (fd_ < 0) return Status::Ok();
  Status status = failure_;
  if (::close(fd_) != 0 && status.ok()) status = Status::FromErrno(destination_, errno);
  fd_ = -1;
  if (child_ > 0) {
    Status ended = CommandEnded();
    if (status.ok()) status = ended;
  }
  return status;
}

Status RealPrinter::CommandEnded() {
  int wstatus = 0;
  while (::waitpid(child_, &wstatus, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) return Status::Ok();
  if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 127) {
    return Status::Failure(destination_ + ": command not found");
  }
  if (WIFEXITED(wstatus)) {
    return Status::Failure(destination_ + ": failed with exit status " +
                           std::to_string(WEXITSTATUS(wstatus)));
  }
  return Status::Failure(destination_ + ": ended by a signal");
}

}  // namespace kinspan
