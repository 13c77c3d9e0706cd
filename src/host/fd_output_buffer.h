#ifndef KINSPAN_HOST_FD_OUTPUT_BUFFER_H_
#define KINSPAN_HOST_FD_OUTPUT_BUFFER_H_

#include <array>
#include <ostream>
#include <streambuf>
#include <string>

#include "host/status.h"

namespace kinspan {

// A stream buffer that writes to a file descriptor (standard output) and
// keeps the errno of its first failed write, which std::cout forgets, so
// that the message can name the reason ("No space left on device"). Once a
// write has failed, every later one fails too.
class FdOutputBuffer : public std::streambuf {
 public:
  explicit FdOutputBuffer(int fd) : fd_(fd) {}
  FdOutputBuffer(const FdOutputBuffer&) = delete;
  FdOutputBuffer& operator=(const FdOutputBuffer&) = delete;
  ~FdOutputBuffer() override { (void)Drain(); }

  // The errno of the first failed write; 0 while none has failed.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int sync() override { return Drain() ? 0 : -1; }

 private:
  bool Drain();
  bool WriteAll(const char* bytes, std::size_t count);

  int fd_;
  int error_ = 0;
  std::array<char, 1 << 16> buffer_{};
  std::size_t used_ = 0;
};

// "NAME: REASON" for a stream that met a write error: the reason of the
// FdOutputBuffer under it, or "write error" for any other stream.
Status StreamWriteFailure(const std::ostream& stream, const std::string& name);

// Flushes the stream; its failure, if it has met one, as StreamWriteFailure
// tells it.
Status FlushStream(std::ostream& stream, const std::string& name);

}  // namespace kinspan

#endif  // KINSPAN_HOST_FD_OUTPUT_BUFFER_H_
