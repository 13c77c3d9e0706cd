#include "host/posix_files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <filesystem>

namespace kinspan {


// The errors that another spelling of the name may cure.
bool IsMissing(int err) { return err == ENOENT || err == ENOTDIR; }

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// Reads up to `length` bytes from `offset` (or from the current position
// when offset is negative), in reads of at most `piece` bytes; 0 or an
// errno.
int ReadUpTo(int fd, off_t offset, std::size_t length, std::string* bytes,
             std::size_t piece) {
  bytes->clear();
  while (bytes->size() < length) {
    std::size_t before = bytes->size();
    std::size_t want = std::min(length - before, piece);
    bytes->resize(before + want);
    ssize_t got = offset < 0 ? read(fd, bytes->data() + before, want)
                             : pread(fd, bytes->data() + before, want,
                                     offset + static_cast<off_t>(before));
    if (got < 0 && errno == EINTR) {
      bytes->resize(before);
      continue;
    }
    if (got <= 0) {
      bytes->resize(before);
      return got < 0 ? errno : 0;
    }
    bytes->resize(before + static_cast<std::size_t>(got));
  }
  return 0;
}

// Reads the whole file from its start into `bytes`: one read of the size
// fstat gives into a buffer of that size, then reads until one returns
// nothing, for a file that grew meanwhile or whose size fstat cannot tell
// (a pipe, a device); 0 or an errno.
int ReadToEnd(int fd, std::string* bytes) {
  struct stat info {};
  std::size_t size = 0;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    size = static_cast<std::size_t>(info.st_size);
  }
  if (int err = ReadUpTo(fd, -1, size, bytes, size); err != 0) return err;
  std::string more;
  do {
    if (int err = ReadUpTo(fd, -1, kStreamBufferSize, &more); err != 0) return err;
    bytes->append(more);
  } while (!more.empty());
  return 0;
}

int CloseReporting(int fd) { return close(fd) == 0 || errno == EINTR ? 0 : errno; }

std::string DirectoryOf(const std::string& hostPath) {
  std::size_t slash = hostPath.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : hostPath.substr(0, slash);
}

std::string NameOf(const std::string& hostPath) {
  std::size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
}

// The directory and the name of an entry, a final separator aside.
std::pair<std::string, std::string> SplitHostPath(std::string hostPath) {
  while (hostPath.size() > 1 && hostPath.back() == '/') hostPath.pop_back();
  return {DirectoryOf(hostPath), NameOf(hostPath)};
}

// The directory of a host path with its links resolved, or as given when
// it cannot be resolved.
std::string ResolvedDirectory(const std::string& directory) {
  std::string resolved = directory;
  if (char* real = realpath(directory.c_str(), nullptr)) {
    resolved = real;
    std::free(real);
  }
  return resolved;
}

// The identity of the file `st` describes (none when null), found at
// `host`, whose directory is `directory` with its links resolved.
FileIdentity IdentityOf(const struct stat* st, const std::string& host,
                        const std::string& directory) {
  FileIdentity identity;
  if (st != nullptr) {
    identity.exists = true;
    identity.device = static_cast<std::uint64_t>(st->st_dev);
    identity.inode = static_cast<std::uint64_t>(st->st_ino);
    identity.size = static_cast<std::uint64_t>(st->st_size);
    identity.modified =
        static_cast<std::int64_t>(st->st_mtim.tv_sec) * 1'000'000'000 + st->st_mtim.tv_nsec;
  }
  identity.name = NameOf(host);
  identity.directory = directory;
  return identity;
}

// A name for a new file beside `name` that nothing else holds; the caller
// creates it with O_EXCL and asks again when it was taken.
std::string AsideName(const std::string& name, int attempt) {
  static std::atomic<unsigned> counter{0};
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const unsigned long long mix = (static_cast<unsigned long long>(getpid()) << 32) ^
                                 static_cast<unsigned long long>(now.tv_nsec) ^
                                 (static_cast<unsigned long long>(counter++) << 16) ^
                                 static_cast<unsigned long long>(attempt);
  char suffix[24];
  std::snprintf(suffix, sizeof suffix, "%012llx", mix & 0xFFFFFFFFFFFFULL);
  return "." + name + "." + suffix;
}

namespace {

class RealInputFile : public InputFile {
 public:
  RealInputFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~RealInputFile() override { close(fd_); }

  Status ReadLine(std::string* line, bool* atEnd) override {
    line->clear();
    *atEnd = false;
    for (;;) {
      std::size_t end = buffer_.find('\n', position_);
      if (end != std::string::npos) {
        line->assign(buffer_, position_, end - position_);
        position_ = end + 1;
        break;
      }
      if (buffer_.size() - position_ > kMaxInputLineLength) return LineTooLong(path_);
      if (Status status = Fill(); !status.ok()) return status;
      if (ended_) {
        if (position_ == buffer_.size()) {
          *atEnd = true;
          return Status::Ok();
        }
        line->assign(buffer_, position_);
        position_ = buffer_.size();
        break;
      }
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return Status::Ok();
  }

 private:
  // Reads more of the file behind what is left of the buffer.
  Status Fill() {
    buffer_.erase(0, position_);
    position_ = 0;
    std::string more;
    if (int err = ReadUpTo(fd_, -1, kStreamBufferSize, &more); err != 0) {
      return Status::FromErrno(path_, err);
    }
    ended_ = more.empty();
    buffer_ += more;
    return Status::Ok();
  }

  int fd_;
  std::string path_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool ended_ = false;
};

// Buffered; the first failure sticks, so Close reports a write error
// that met a buffered write earlier (a full disk) as well.
class RealOutputFile : public OutputFile {
 public:
  RealOutputFile(int fd, std::string path, std::function<int(int fd)> finish)
      : fd_(fd), path_(std::move(path)), finish_(std::move(finish)) {}
  ~RealOutputFile() override {
    // A destructor cannot report; a caller that wants the reason closes first.
    if (fd_ >= 0) (void)Close();
  }

  Status Write(std::string_view bytes) override {
    if (fd_ < 0) return Status::Failure(path_ + ": file is closed");
    if (err_ != 0) return Status::FromErrno(path_, err_);
    if (buffer_.empty() && bytes.size() >= kStreamBufferSize) {
      err_ = WriteAll(fd_, bytes);
    } else {
      buffer_.append(bytes);
      if (buffer_.size() >= kStreamBufferSize) Flush();
    }
    return err_ == 0 ? Status::Ok() : Status::FromErrno(path_, err_);
  }

  Status Close() override {
    if (fd_ < 0) return Status::Failure(path_ + ": file is closed");
    Flush();
    if (err_ == 0 && finish_) err_ = finish_(fd_);
    int closeErr = CloseReporting(fd_);
    fd_ = -1;
    if (err_ == 0) err_ = closeErr;
    return err_ == 0 ? Status::Ok() : Status::FromErrno(path_, err_);
  }

 private:
  void Flush() {
    if (err_ == 0) err_ = WriteAll(fd_, buffer_);
    buffer_.clear();
  }

  int fd_;
  std::string path_;
  std::function<int(int fd)> finish_;
  std::string buffer_;
  int err_ = 0;
};

}  // namespace

std::unique_ptr<InputFile> MakeRealInputFile(int fd, std::string path) {
  return std::make_unique<RealInputFile>(fd, std::move(path));
}

std::unique_ptr<OutputFile> MakeRealOutputFile(int fd, std::string path,
                                               std::function<int(int fd)> finish) {
  return std::make_unique<RealOutputFile>(fd, std::move(path), std::move(finish));
}

}  // namespace kinspan
