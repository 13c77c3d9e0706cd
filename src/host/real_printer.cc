#include "host/real_printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace kinspan {

namespace {

constexpr std::string_view kPdfCommandPrefix = "pdf|";
constexpr std::string_view kPdfSuffix = ".pdf";

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool EndsWithPdf(std::string_view path) {
  return path.size() >= kPdfSuffix.size() &&
         EqualIgnoringCase(path.substr(path.size() - kPdfSuffix.size()), kPdfSuffix);
}

// "/tmp/.pdf": a PDF file asked for, with no name before the suffix.
bool HasNoNameBeforePdf(std::string_view path) {
  return path.size() == kPdfSuffix.size() || path[path.size() - kPdfSuffix.size() - 1] == '/';
}

}  // namespace

PrinterDestination ParsePrinterDestination(const std::string& destination) {
  std::string_view text = destination;
  if (text.size() >= kPdfCommandPrefix.size() &&
      EqualIgnoringCase(text.substr(0, kPdfCommandPrefix.size()), kPdfCommandPrefix)) {
    return {PrinterFormat::Pdf, true, std::string(text.substr(kPdfCommandPrefix.size()))};
  }
  if (!text.empty() && text[0] == '|') {
    return {PrinterFormat::Raw, true, std::string(text.substr(1))};
  }
  if (EndsWithPdf(text)) return {PrinterFormat::Pdf, false, destination};
  return {PrinterFormat::Raw, false, destination};
}

std::string PdfJobPath(const std::string& path, int job) {
  if (job <= 1) return path;
  std::size_t stem = path.size() - kPdfSuffix.size();
  return path.substr(0, stem) + "-" + std::to_string(job) + path.substr(stem);
}

RealPrinter::RealPrinter(std::string destination)
    : text_(std::move(destination)), destination_(ParsePrinterDestination(text_)) {}

RealPrinter::~RealPrinter() {
  // A destructor cannot report; a caller that wants the reason closes first.
  if (fd_ >= 0) GiveUpJob();
}

std::string PrinterFromEnvironment() {
  const char* value = std::getenv("KINSPAN_PRINTER");
  return (value && *value) ? value : kDefaultPrinter;
}

Status RealPrinter::Open() {
  // A job left open is given up; how it ended is no concern of the new one.
  if (fd_ >= 0) GiveUpJob();
  failure_ = Status::Ok();
  if (destination_.command) return StartCommand();
  if (IsPdfFile()) return OpenPdfFile();
  fd_ = ::open(destination_.target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) return Status::FromErrno(destination_.target, errno);
  return Status::Ok();
}

void RealPrinter::GiveUpJob() {
  if (!IsPdfFile()) {
    (void)Close();
    return;
  }
  // A PDF job never closed is not a whole document: it is not put in place.
  ::close(fd_);
  fd_ = -1;
  ::unlink(partPath_.c_str());
}

Status RealPrinter::OpenPdfFile() {
  // Raw text under a name that says PDF, or a hidden "-2.pdf" for the
  // next job, would both surprise; the user is told instead.
  if (HasNoNameBeforePdf(destination_.target)) {
    return Status::Failure(destination_.target + ": a PDF file needs a name before .pdf");
  }
  jobPath_ = PdfJobPath(destination_.target, pdfFiles_ + 1);
  partPath_ = jobPath_ + ".part";
  fd_ = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) return Status::FromErrno(jobPath_, errno);
  return Status::Ok();
}

Status RealPrinter::FinishPdfFile(Status status) {
  if (status.ok() && ::rename(partPath_.c_str(), jobPath_.c_str()) != 0) {
    status = Status::FromErrno(jobPath_, errno);
  }
  if (!status.ok()) {
    ::unlink(partPath_.c_str());
    return status;
  }
  ++pdfFiles_;
  return status;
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
  std::string command = destination_.target;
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
    return Status::FromErrno(text_, err);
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
      failure_ =
          (errno == EPIPE && child_ > 0) ? CommandEnded() : Status::FromErrno(Where(), errno);
      return failure_;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Status::Ok();
}

Status RealPrinter::Close() {
  if (fd_ < 0) return Status::Ok();
  Status status = failure_;
  if (::close(fd_) != 0 && status.ok()) status = Status::FromErrno(Where(), errno);
  fd_ = -1;
  if (child_ > 0) {
    Status ended = CommandEnded();
    if (status.ok()) status = ended;
  }
  if (IsPdfFile()) return FinishPdfFile(status);
  return status;
}

Status RealPrinter::CommandEnded() {
  int wstatus = 0;
  while (::waitpid(child_, &wstatus, 0) < 0 && errno == EINTR) {
  }
  child_ = -1;
  if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0) return Status::Ok();
  if (WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 127) {
    return Status::Failure(text_ + ": command not found");
  }
  if (WIFEXITED(wstatus)) {
    return Status::Failure(text_ + ": failed with exit status " +
                           std::to_string(WEXITSTATUS(wstatus)));
  }
  return Status::Failure(text_ + ": ended by a signal");
}

}  // namespace kinspan
