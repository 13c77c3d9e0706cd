/*
 * Gathers stream output in a fixed buffer and passes it to a descriptor, remembering the first
 * errno. Small pieces wait in the buffer until Drain sends them; a piece that doesn't fit goes
 * straight to WriteAll after a Drain. FlushStream and StreamWriteFailure turn the remembered errno
 * into a Status.
 */
#include "host/fd_output_buffer.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kinspan {

bool FdOutputBuffer::WriteAll(const char* bytes, std::size_t count) {
  if (error_ != 0) return false;
  while (count > 0) {
    const ssize_t written = ::write(fd_, bytes, count);
    if (written < 0) {
      // A signal before any byte was written is no error. A short write moves on and loops for the
      // rest.
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    bytes += written;
    count -= static_cast<std::size_t>(written);
  }
  return true;
}

bool FdOutputBuffer::Drain() {
  const std::size_t used = used_;
  // Emptied before writing, so bytes of a failed write are dropped and never sent twice.
  used_ = 0;
  return WriteAll(buffer_.data(), used);
}

// No put area is set up, so single characters arrive here one by one. An eof argument means flush
// only, and 0 then reports success.
FdOutputBuffer::int_type FdOutputBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return Drain() ? 0 : traits_type::eof();
  if (used_ == buffer_.size() && !Drain()) return traits_type::eof();
  buffer_[used_++] = traits_type::to_char_type(c);
  return c;
}

std::streamsize FdOutputBuffer::xsputn(const char* bytes, std::streamsize count) {
  const auto size = static_cast<std::size_t>(count);
  if (used_ + size <= buffer_.size()) {
    std::memcpy(buffer_.data() + used_, bytes, size);
    used_ += size;
    return count;
  }
  // The buffered bytes must go first to keep the output in order.
  if (!Drain() || !WriteAll(bytes, size)) return 0;
  return count;
}

Status StreamWriteFailure(const std::ostream& stream, const std::string& name) {
  const auto* buffer = dynamic_cast<const FdOutputBuffer*>(stream.rdbuf());
  if (buffer != nullptr && buffer->error() != 0) return Status::FromErrno(name, buffer->error());
  return Status::Failure(name + ": write error");
}

Status FlushStream(std::ostream& stream, const std::string& name) {
  stream.flush();
  if (stream) return Status::Ok();
  return StreamWriteFailure(stream, name);
}

}  // namespace kinspan
