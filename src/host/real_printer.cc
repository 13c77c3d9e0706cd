#include "host/real_printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "host/real_file_system.h"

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
  if (JobOpen()) GiveUpJob();
}

std::string PrinterFromEnvironment() {
  const char* value = std::getenv("KINSPAN_PRINTER");
  return (value && *value) ? value : kDefaultPrinter;
}

Status RealPrinter::Open() {
  // A job left open is given up; how it ended is no concern of the new one.
  if (JobOpen()) GiveUpJob();
  failure_ = Status::Ok();
  if (destination_.command) return command_.Start(destination_.target, text_);
  if (IsPdfFile()) return OpenPdfFile();
  return OpenRawFile();
}

// Opens the device or file for appending, and checks what was opened
// before anything is written to it; a file the open made is removed again
// when the check refuses it.
Status RealPrinter::OpenRawFile() {
  const std::string& path = destination_.target;
  bool created = false;
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    created = fd >= 0;
  }
  if (fd < 0) return Status::FromErrno(path, errno);
  struct stat st;
  Status allowed = ::fstat(fd, &st) == 0 ? Status::Ok() : Status::FromErrno(path, errno);
  if (allowed.ok() && check_) allowed = check_(HostFileIdentity(&st, path));
  if (!allowed.ok()) {
    ::close(fd);
    if (created) ::unlink(path.c_str());
    return allowed;
  }
  fd_ = fd;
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
  // Made new, so that a link left under the name cannot lead the job
  // into another file.
  ::unlink(partPath_.c_str());
  fd_ = ::open(partPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd_ < 0) return Status::FromErrno(jobPath_, errno);
  return Status::Ok();
}

Status RealPrinter::FinishPdfFile(Status status) {
  if (status.ok() && check_) {
    // The entry the rename replaces: a link itself, not what it names.
    struct stat st;
    if (::lstat(jobPath_.c_str(), &st) == 0) {
      status = check_(HostFileIdentity(&st, jobPath_));
    } else if (errno == ENOENT) {
      status = check_(HostFileIdentity(nullptr, jobPath_));
    } else {
      status = Status::FromErrno(jobPath_, errno);
    }
  }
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

Status RealPrinter::Write(std::string_view bytes) {
  if (!JobOpen()) {
    if (Status status = Open(); !status.ok()) return status;
  }
  if (!failure_.ok()) return failure_;
  if (destination_.command) {
    failure_ = command_.Write(bytes);
    return failure_;
  }
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      failure_ = Status::FromErrno(Where(), errno);
      return failure_;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Status::Ok();
}

Status RealPrinter::Close() {
  if (destination_.command) {
    if (!command_.running()) return failure_;
    Status ended = command_.Finish();
    return failure_.ok() ? ended : failure_;
  }
  if (fd_ < 0) return Status::Ok();
  Status status = failure_;
  if (::close(fd_) != 0 && status.ok()) status = Status::FromErrno(Where(), errno);
  fd_ = -1;
  if (IsPdfFile()) return FinishPdfFile(status);
  return status;
}

}  // namespace kinspan
